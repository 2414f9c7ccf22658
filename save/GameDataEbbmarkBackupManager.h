#pragma once

#include <cstdint>

// Rolling backups of the slots' bonus-episode records. The backup files come with the backup
// manager; so far a request is only noted.
class GameDataEbbmarkBackupManager
{
public:
    // Starts writing a backup of the slot's bonus-episode record unless one is being written.
    static void SaveBackup(int32_t slot);
    // Offers the player the backups of a slot whose bonus-episode record was found damaged; the prompt comes with
    // the backups, so far the slot is only noted.
    static void PromptUserOfDataCorrpution(int32_t slot);
};
