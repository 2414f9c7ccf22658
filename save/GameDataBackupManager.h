#pragma once

#include <cstdint>

// Rolling backups of the save slots. The backup files come with the backup manager; so far a request
// is only noted.
class GameDataBackupManager
{
public:
    // Starts writing a backup of the slot unless one is being written.
    static void SaveBackup(int32_t slot);
    // Offers the player the backups of a slot whose slot was found damaged; the prompt comes with
    // the backups, so far the slot is only noted.
    static void PromptUserOfDataCorrpution(int32_t slot);
};
