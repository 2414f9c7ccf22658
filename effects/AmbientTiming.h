#pragma once

#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "game/master/GameMaster.h"

// Ambient details stand still while the game is paused.
inline bool AmbientPaused()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->Paused();
}

// A random value between the two ends of a range, either end included.
inline float RandomBetween(const QuorvEngine::Vector2& range) { return QuorvEngine::Random::Range(range.x, range.y); }
