#pragma once

#include <cstdint>

// Rolling backups of the slots' bonus-episode records. The backup files come with the save
// envelope; so far a request is only noted.
class GameDataEbbmarkBackupManager
{
public:
    // Starts writing a backup of the slot's bonus-episode record unless one is being written.
    static void SaveBackup(int32_t slot);
};
