/*
 * Scales one light against the intensity saved in Awake, so repeated calls do not compound. Awake
 * also publishes the component in s_instance and listens for mode changes, and OnDestroy undoes
 * both. A change to free roam writes the saved intensity back.
 */
#include "effects/LightIntensityComponent.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

QUORV_REGISTER_TYPE(LightIntensityComponent, "LightIntensityComponent", QuorvEngine::Component)
{
    type.Field("lightToAdj", &LightIntensityComponent::lightToAdj);
}

namespace {

constexpr float c_offFactor = 0.001f;

GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

}  // namespace

void LightIntensityComponent::Awake()
{
    // A later component takes over this slot, which is why OnDestroy clears it only while it still
    // points to the component being destroyed.
    s_instance = this;
    if (!lightToAdj)
        lightToAdj = GetComponent<QuorvEngine::Light>();
    if (lightToAdj)
        m_origValue = lightToAdj->intensity;
    if (GameModeManager* modes = Modes())
    {
        modes->RegisterOnModeChanged(this, &LightIntensityComponent::ModeChanged);
        m_modeListenerRegistered = true;
    }
}

void LightIntensityComponent::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
    // The manager may already be gone at teardown, so it is looked up again and tested.
    if (m_modeListenerRegistered)
        if (GameModeManager* modes = Modes())
            modes->UnregisterOnModeChanged(this, &LightIntensityComponent::ModeChanged);
    m_modeListenerRegistered = false;
}

void LightIntensityComponent::AdjustIntensity(float factor)
{
    QuorvEngine::Light* light = lightToAdj.get();
    if (light == nullptr)
        return;
    // With a saved intensity of 2, a factor of 0.5 gives 1, and a second call with 0.5 gives 1
    // again.
    light->intensity = m_origValue * factor;
    if (std::fabs(factor) <= c_offFactor)
        light->SetEnabled(false);
    else if (!light->enabled())
        light->SetEnabled(true);
}

void LightIntensityComponent::ModeChanged(eGameMode newMode, eGameMode)
{
    if (newMode == eGameMode::kFreeRoam && lightToAdj)
        lightToAdj->intensity = m_origValue;
}
