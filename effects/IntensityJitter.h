#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Light.h"

// A flickering light: at random delays its lights take a random intensity and, when colours are listed,
// one of them. It holds still while the game is paused.
class IntensityJitter : public QuorvEngine::Component
{
    QUORV_TYPE(IntensityJitter, QuorvEngine::Component)

public:
    QuorvEngine::Vector2 m_intensityMinMax;
    QuorvEngine::Vector2 m_flickerDelayMinMax;
    std::vector<QuorvEngine::Ref<QuorvEngine::Light>> m_lights;
    std::vector<QuorvEngine::Color> m_colors;
    float m_nextFlicker = 0.0f;
    float m_intensity = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
