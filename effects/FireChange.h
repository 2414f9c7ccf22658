/*
 * Start and Update share the countdown in m_nextFlicker, drawn from the delay range.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Flicker: at random delays the node takes a random uniform scale.
class FireChange : public QuorvEngine::Component
{
    QUORV_TYPE(FireChange, QuorvEngine::Component)

public:
    // With both ends at 1, each flicker leaves the scale at 1.
    QuorvEngine::Vector2 m_radiusMinMax = QuorvEngine::Vector2(1.0f, 1.0f);
    QuorvEngine::Vector2 m_flickerDelayMinMax = QuorvEngine::Vector2(0.1f, 0.1f);
    float m_nextFlicker = 0.0f;
    QuorvEngine::Vector3 m_scale = QuorvEngine::Vector3(1.0f, 1.0f, 1.0f);

protected:
    void Start() override;
    void Update() override;
};
