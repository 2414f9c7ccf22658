/*
 * Finds the light on its own entity at start, then writes the chosen quality from the graphics
 * settings to it on every update, so a changed setting shows without a restart.
 */
#include "camera/CrossPlatformLightQuality.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/settings/OMGraphicsSettings.h"

QUORV_REGISTER_ENUM(CrossPlatformLightQuality::ShadowResolution, "CrossPlatformLightQuality+ShadowResolution")
{
    using E = CrossPlatformLightQuality::ShadowResolution;
    type.Add("kDefault", E::kDefault).Add("kLower", E::kLower);
}

QUORV_REGISTER_TYPE(CrossPlatformLightQuality, "CrossPlatformLightQuality", QuorvEngine::Component)
{
    type.Field("m_shadowResolution", &CrossPlatformLightQuality::m_shadowResolution);
}

void CrossPlatformLightQuality::Start()
{
    m_light = GetComponent<QuorvEngine::Light>();
}

void CrossPlatformLightQuality::Update()
{
    QuorvEngine::Light* light = m_light.get();
    // No light was found at start, or it has since been destroyed.
    if (light == nullptr)
        return;
    const OMGraphicsSettings& settings = OMGraphicsSettings::Instance();
    // There is no default case: a value outside the enum leaves the light's resolution unchanged.
    switch (m_shadowResolution)
    {
    case ShadowResolution::kDefault:
        light->SetShadowResolution(settings.m_defaultShadowQuality);
        break;
    case ShadowResolution::kLower:
        light->SetShadowResolution(settings.m_lowerShadowQuality);
        break;
    }
}
