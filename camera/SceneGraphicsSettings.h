/*
 * Declares a component that only stores graphics values and takes no frame steps, so nothing
 * reaches the renderer until a caller runs ApplySettings.
 */
#pragma once

#include <cstdint>

#include "camera/FW_IAssetModificationProcessable.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/FogMode.h"

// A scene's fog, ambient light, sky and flare settings, copied into the renderer's settings on request;
// the colour-grading and bloom values are held for the post-processing package.
class SceneGraphicsSettings : public QuorvEngine::Component, public FW_IAssetModificationProcessable
{
    QUORV_TYPE(SceneGraphicsSettings, QuorvEngine::Component)

public:
    // Leaves the component unchanged, so it can be called again at will to put the same values
    // back.
    void ApplySettings() const;

    bool m_fog = false;
    QuorvEngine::Color m_fogColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::FogMode m_fogMode = QuorvEngine::FogMode::Linear;
    // Linear fog, the default mode, is worked out from the two distances below, 10 to 100, and not
    // from this density.
    float m_fogDensity = 0.01f;
    float m_fogStartDistance = 10.0f;
    float m_fogEndDistance = 100.0f;
    QuorvEngine::Color m_ambientColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::Ref<QuorvEngine::Material> m_skyboxMaterial;
    float m_haloStrength = 0.0f;
    float m_flareStrength = 0.0f;
    float m_flareFadeSpeed = 0.0f;
    // From here down, ApplySettings does not read the fields; changing them has no effect on
    // RenderSettings.
    float m_ampBlendAmount = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_ampLutTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_ampLutBlendTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_ampMaskTexture;
    bool m_ampUseVolumes = false;
    float m_ampExitVolumeBlendTime = 1.0f;
    QuorvEngine::Ref<QuorvEngine::Transform> m_ampTriggerVolumeProxy;
    // As a signed 32-bit value, -1 has all its bits set, so by default the mask excludes no layer.
    int32_t m_ampVolumeCollisionMask = -1;
    float m_bloomBloomIntensity = 0.05f;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_bloomLensDirtTexture;
    float m_bloomLensDirtIntensity = 0.05f;

protected:
    bool TakesFrameSteps() const override { return false; }
};
