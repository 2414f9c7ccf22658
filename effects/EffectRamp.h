#pragma once

#include "engine/core/Component.h"

// An effect that rises into place: its local height moves from m_startY to m_endY over m_rampTime
// seconds, then is left alone.
class EffectRamp : public QuorvEngine::Component
{
    QUORV_TYPE(EffectRamp, QuorvEngine::Component)

public:
    float m_rampTime = 3.0f;
    float m_startY = 0.0f;
    float m_endY = 0.0f;
    float m_elapsedTime = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
