#include "save/GameDataEbbmarkBackupManager.h"

#include <string>

#include "foundation/util/CallRecorder.h"

void GameDataEbbmarkBackupManager::SaveBackup(int32_t slot)
{
    CallRecorder::Record("GameDataEbbmarkBackupManager.SaveBackup " + std::to_string(slot));
}

void GameDataEbbmarkBackupManager::PromptUserOfDataCorrpution(int32_t slot)
{
    CallRecorder::Record("GameDataEbbmarkBackupManager.PromptUserOfDataCorrpution " + std::to_string(slot));
}
