#pragma once

#include "engine/core/Component.h"

// Plays one looping environment's animation. Story timelines queue a normalised time on it for the
// frame; forcing the animation to that time joins it with the scene effects.
class LoopingEnvironmentController : public QuorvEngine::Component
{
    QUORV_TYPE(LoopingEnvironmentController, QuorvEngine::Component)

public:
    // Queues a normalised time for this frame; the last queued in a frame wins.
    void SetDrivenValue(float normalizedTime)
    {
        m_currentNTime = normalizedTime;
        m_activatedThisFrame = true;
    }

    float m_currentNTime = 0.0f;
    bool m_activatedThisFrame = false;

protected:
    bool TakesFrameSteps() const override { return false; }
};
