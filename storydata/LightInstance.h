#pragma once

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

// A light placed in a scene, with the settings pushed to the engine light it creates.
class LightInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LightInstance, DataEditor::SceneObject)

public:
    float range = 0.0f;
    QuorvEngine::Color32 color;
    int32_t cullingMask = 0;
    float intensity = 0.0f;
    float angle = 0.0f;
    QuorvEngine::LightType type = QuorvEngine::LightType::Spot;
    QuorvEngine::LightShadows m_shadows = QuorvEngine::LightShadows::None;
    float shadowStrength = 0.0f;
    float shadowBias = 0.0f;
    bool dontHideInFreeroam = false;
};

}  // namespace PlotloomData
