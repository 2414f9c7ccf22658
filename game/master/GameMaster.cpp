#include "game/master/GameMaster.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(GameMaster, "GameMaster", Component) {}

GameMaster* GameMaster::s_instance = nullptr;

void GameMaster::Awake()
{
    Debug::SetLogEnabled(false);
    if (s_instance != nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "Error in GameMaster.Awake - this project already has a GameMaster loaded. There can be only one!");
        m_forceWalkTestOverride = 1;
        Engine::DestroyImmediate(this);
        return;
    }
    s_instance = this;
}

void GameMaster::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}
