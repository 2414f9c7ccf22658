/*
 * Registers the scene's graphics values for reflection and copies the fog, ambient, sky, halo and
 * flare ones into RenderSettings. The copy is one-way and happens only when ApplySettings is
 * called, so a member changed afterwards waits for the next call. The amp and bloom values are
 * registered here but not copied.
 */
#include "camera/SceneGraphicsSettings.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

// Every data member of the class is listed, so a new member needs its own line here to be
// reflected as well.
QUORV_REGISTER_TYPE(SceneGraphicsSettings, "SceneGraphicsSettings", QuorvEngine::Component)
{
    using S = SceneGraphicsSettings;
    type.Field("m_fog", &S::m_fog);
    type.Field("m_fogColor", &S::m_fogColor);
    type.Field("m_fogMode", &S::m_fogMode);
    type.Field("m_fogDensity", &S::m_fogDensity);
    type.Field("m_fogStartDistance", &S::m_fogStartDistance);
    type.Field("m_fogEndDistance", &S::m_fogEndDistance);
    type.Field("m_ambientColor", &S::m_ambientColor);
    type.Field("m_skyboxMaterial", &S::m_skyboxMaterial);
    type.Field("m_haloStrength", &S::m_haloStrength);
    type.Field("m_flareStrength", &S::m_flareStrength);
    type.Field("m_flareFadeSpeed", &S::m_flareFadeSpeed);
    type.Field("m_ampBlendAmount", &S::m_ampBlendAmount);
    type.Field("m_ampLutTexture", &S::m_ampLutTexture);
    type.Field("m_ampLutBlendTexture", &S::m_ampLutBlendTexture);
    type.Field("m_ampMaskTexture", &S::m_ampMaskTexture);
    type.Field("m_ampUseVolumes", &S::m_ampUseVolumes);
    type.Field("m_ampExitVolumeBlendTime", &S::m_ampExitVolumeBlendTime);
    type.Field("m_ampTriggerVolumeProxy", &S::m_ampTriggerVolumeProxy);
    type.Field("m_ampVolumeCollisionMask", &S::m_ampVolumeCollisionMask);
    type.Field("m_bloomBloomIntensity", &S::m_bloomBloomIntensity);
    type.Field("m_bloomLensDirtTexture", &S::m_bloomLensDirtTexture);
    type.Field("m_bloomLensDirtIntensity", &S::m_bloomLensDirtIntensity);
}

// The setters are static, so the target is one shared state: when two of these components are
// applied, the later call replaces all the values of the earlier.
void SceneGraphicsSettings::ApplySettings() const
{
    using QuorvEngine::RenderSettings;
    RenderSettings::SetFog(m_fog);
    // The fog details are written even when fog is off.
    RenderSettings::SetFogColor(m_fogColor);
    RenderSettings::SetFogMode(m_fogMode);
    RenderSettings::SetFogDensity(m_fogDensity);
    RenderSettings::SetFogStartDistance(m_fogStartDistance);
    RenderSettings::SetFogEndDistance(m_fogEndDistance);
    RenderSettings::SetAmbientLight(m_ambientColor);
    // An unset material is passed on as null, not skipped.
    RenderSettings::SetSkybox(m_skyboxMaterial.get());
    RenderSettings::SetHaloStrength(m_haloStrength);
    RenderSettings::SetFlareStrength(m_flareStrength);
    RenderSettings::SetFlareFadeSpeed(m_flareFadeSpeed);
}
