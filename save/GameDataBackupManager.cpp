#include "save/GameDataBackupManager.h"

#include <string>

#include "foundation/util/CallRecorder.h"

void GameDataBackupManager::SaveBackup(int32_t slot) { CallRecorder::Record("GameDataBackupManager.SaveBackup " + std::to_string(slot)); }

void GameDataBackupManager::PromptUserOfDataCorrpution(int32_t slot)
{
    CallRecorder::Record("GameDataBackupManager.PromptUserOfDataCorrpution " + std::to_string(slot));
}
