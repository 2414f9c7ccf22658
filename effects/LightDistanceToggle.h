#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LightShadows.h"

namespace QuorvEngine {
class Light;
}

// Drops a light's shadows while the main camera is far from it, and gives them back up close.
class LightDistanceToggle : public QuorvEngine::Component
{
    QUORV_TYPE(LightDistanceToggle, QuorvEngine::Component)

public:
    float m_distance = 10;
    QuorvEngine::Ref<QuorvEngine::Light> m_lightToToggle;
    // The shadow mode the light was authored with.
    QuorvEngine::LightShadows m_setShadows = QuorvEngine::LightShadows::None;

protected:
    void Awake() override;
    void Update() override;
};
