#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Light.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

// A light placed in a scene. Its instance carries one engine light; the record's settings are pushed
// onto it at load and, one at a time, when a setting is announced changed. Setting a field alone does
// not touch the light.
class LightInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LightInstance, DataEditor::SceneObject)

public:
    // What announcing one setting does to the light.
    using LightPropSetFunc = void (*)(LightInstance&);
    static const std::unordered_map<std::string, LightPropSetFunc>& s_liSetFuncs();

    // Each byte over 255.
    static QuorvEngine::Color UintToColor(const QuorvEngine::Color32& color) { return color; }

    QuorvEngine::LightShadows shadows() const { return m_shadows; }
    void SetShadows(QuorvEngine::LightShadows value) { m_shadows = value; }

    // Every setting onto the light; the spot angle only for a spot light, the shadow strength as stored.
    void SetupLight();

    void PostLoadLate() override;
    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;

    // The light on the instance, made at load.
    QuorvEngine::Ref<QuorvEngine::Light> light;
    QuorvEngine::LightType type = QuorvEngine::LightType::Spot;
    QuorvEngine::LightShadows m_shadows = QuorvEngine::LightShadows::None;
    float range = 0.0f;
    QuorvEngine::Color32 color;
    float intensity = 0.0f;
    // Degrees.
    float angle = 0.0f;
    int32_t cullingMask = 0;
    float shadowStrength = 0.0f;
    float shadowBias = 0.0f;
    bool dontHideInFreeroam = false;

private:
    void CreateLight();
};

}  // namespace PlotloomData
