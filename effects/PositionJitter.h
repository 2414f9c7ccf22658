#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A swaying object: its local x swings on a sine, with a width drawn afresh at random delays. It holds
// still while the game is paused.
class PositionJitter : public QuorvEngine::Component
{
    QUORV_TYPE(PositionJitter, QuorvEngine::Component)

public:
    QuorvEngine::Vector2 m_posMinMax;
    QuorvEngine::Vector2 m_flickerDelayMinMax;
    float m_speed = 0.0f;
    float m_nextFlicker = 0.0f;
    float m_scale = 0.0f;
    QuorvEngine::Vector3 m_localPos;

protected:
    void Start() override;
    void Update() override;
};
