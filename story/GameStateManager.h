#pragma once

#include <cstdint>
#include <memory>

#include "story/GameStateModel.h"

// Owner of the current game-state model and the save slot it belongs to. A plain object owned by
// the game master.
class GameStateManager
{
public:
    GameStateManager();

    // Binds the current model and resets the game state from the initial story data; the story data
    // and slot handling join it later.
    void Initialize();

    int32_t m_currentSlot = 1;
    std::unique_ptr<GameStateModel> m_currentModel;
};
