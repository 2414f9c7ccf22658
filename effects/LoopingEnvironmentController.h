#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Plays one looping environment's animation through the animator beside it. Story timelines queue a
// normalised time during the frame; it is forced on the animator's current state late in the same
// frame, so the last value queued wins.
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
    // The animator's playback speed; reported when the node has no animator.
    void SetSpeed(float speed);

    QuorvEngine::Ref<QuorvEngine::Animator> m_currentAnimator;
    float m_currentNTime = 0.0f;
    bool m_activatedThisFrame = false;

protected:
    void Start() override;
    void LateUpdate() override;
};
