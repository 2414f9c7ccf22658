#pragma once

#include <cstdint>

// Rolling backups of the save slots. The backup files come with the save envelope; so far a request
// is only noted.
class GameDataBackupManager
{
public:
    // Starts writing a backup of the slot unless one is being written.
    static void SaveBackup(int32_t slot);
};
