#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "game/master/GameMaster.h"
#include "timeline/TimelineManager.h"

namespace BrimorBench {

// The entry scene's root entity with its game master and timeline manager, woken as the game has it.
inline GameMaster* BootGameMaster(QuorvEngine::Engine& engine)
{
    QuorvEngine::Entity* root = QuorvEngine::Entity::Create("GameMaster", engine.entryScene());
    root->SetActive(false);
    GameMaster* master = root->AddComponent<GameMaster>();
    root->AddComponent<TimelineManager>();
    root->SetActive(true);
    return master;
}

}  // namespace BrimorBench
