/*
 * Switches a light's entity on when the game mode becomes free roam and off on a change to another
 * mode. Start turns it off and registers ModeChanged, which does all later switching.
 */
#include "effects/FreeroamCharacterFillLight.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

QUORV_REGISTER_TYPE(FreeroamCharacterFillLight, "FreeroamCharacterFillLight", QuorvEngine::Component)
{
    type.Field("m_light", &FreeroamCharacterFillLight::m_light);
}

namespace {

GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

}  // namespace

void FreeroamCharacterFillLight::Start()
{
    if (QuorvEngine::Light* light = m_light.get())
        light->entity()->SetActive(false);
    if (GameModeManager* modes = Modes())
    {
        modes->RegisterOnModeChanged(this, &FreeroamCharacterFillLight::ModeChanged);
        m_registered = true;
    }
}

void FreeroamCharacterFillLight::OnDestroy()
{
    // Only a registration that was made is undone. The manager is looked up again because it may
    // be gone by the time this component is destroyed.
    if (m_registered)
        if (GameModeManager* modes = Modes())
            modes->UnregisterOnModeChanged(this, &FreeroamCharacterFillLight::ModeChanged);
    m_registered = false;
}

void FreeroamCharacterFillLight::ModeChanged(eGameMode newMode, eGameMode /*previousMode*/)
{
    if (QuorvEngine::Light* light = m_light.get())
        light->entity()->SetActive(newMode == eGameMode::kFreeRoam);
}
