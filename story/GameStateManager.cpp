#include "story/GameStateManager.h"

#include "foundation/util/CallRecorder.h"

GameStateManager::GameStateManager() : m_currentModel(std::make_unique<GameStateModel>())
{
    CallRecorder::Record("new GameStateManager");
}

void GameStateManager::Initialize() { CallRecorder::Record("GameStateManager.Initialize"); }
