#include "save/GameDataSaveManager.h"

#include "foundation/util/CallRecorder.h"

GameDataSaveManager::GameDataSaveManager() { CallRecorder::Record("new GameDataSaveManager"); }

void GameDataSaveManager::Initialize() { CallRecorder::Record("GameDataSaveManager.Initialize"); }

void GameDataSaveManager::Update() { CallRecorder::Record("GameDataSaveManager.Update"); }
