#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/FogMode.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbes.h"
#include "engine/render/ShaderVariantCollection.h"

// The render set-up of a story or menu scene, on its root entity: on its first frame the main light's
// shadow quality, the shader warm-up and the scene's light probes; every frame the shadow distance,
// cascades and splits, each written only when it differs from the setting in force. Level loading finds
// a level's root by this component.
class OMScene : public QuorvEngine::Component
{
    QUORV_TYPE(OMScene, QuorvEngine::Component)

public:
    // The scene that gets the poster window's depth fix.
    static constexpr const char* c_windowCrunchScene = "E3_S05_HarroweOffice";

    // The fog is kept as authored and not applied: the story camera layer owns the fog.
    void ApplyFogSettings() {}
    // Gives every tag of the scene a unique friendly name and lists the names in m_tagsNames.
    void UpdateTagDictionary();

    QuorvEngine::Ref<QuorvEngine::LightProbes> m_lightProbes;
    bool m_fogEnabled = false;
    QuorvEngine::Color m_fogColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    float m_fogDensity = 0.0f;
    float m_fogEndDistance = 0.0f;
    QuorvEngine::FogMode m_fogMode = QuorvEngine::FogMode::Linear;
    float m_fogStartDistance = 0.0f;
    std::vector<std::string> m_tagsNames;
    float m_shadowDistance = 30.0f;
    int32_t m_shadowCascades = 4;
    // Percent of the shadow distance.
    float m_cascade2Split = 40.0f;
    // Percent of the shadow distance, each split added up from the first.
    QuorvEngine::Vector3 m_cascade4Split = QuorvEngine::Vector3(6.0f, 11.6f, 23.3f);
    QuorvEngine::Ref<QuorvEngine::Light> m_mainDirectionalLight;
    QuorvEngine::Ref<QuorvEngine::ShaderVariantCollection> m_shaderVariants;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyMainLightShadowQuality();
};
