#include "effects/LightIntensityComponent.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

QUORV_REGISTER_TYPE(LightIntensityComponent, "LightIntensityComponent", QuorvEngine::Component) {}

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
    s_instance = this;
    m_light = GetComponent<QuorvEngine::Light>();
    if (m_light)
        m_initialIntensity = m_light->intensity;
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
    if (m_modeListenerRegistered)
        if (GameModeManager* modes = Modes())
            modes->UnregisterOnModeChanged(this, &LightIntensityComponent::ModeChanged);
    m_modeListenerRegistered = false;
}

void LightIntensityComponent::AdjustIntensity(float factor)
{
    QuorvEngine::Light* light = m_light.get();
    if (light == nullptr)
        return;
    light->intensity = m_initialIntensity * factor;
    light->SetEnabled(std::fabs(factor) > c_offFactor);
}

void LightIntensityComponent::ModeChanged(eGameMode newMode, eGameMode)
{
    if (newMode == eGameMode::kFreeRoam && m_light)
        m_light->intensity = m_initialIntensity;
}
