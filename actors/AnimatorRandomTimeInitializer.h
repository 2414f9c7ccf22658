#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"

namespace QuorvEngine {
class Animation;
class AnimationState;
class Animator;
}  // namespace QuorvEngine

// Starts a looping animation at a random point of its cycle when enabled, so that copies of one prop
// or crowd character do not move in step; can also hold it between loops for a fixed or random pause,
// or hold it at its start for a while before it first plays.
class AnimatorRandomTimeInitializer : public QuorvEngine::Component
{
    QUORV_TYPE(AnimatorRandomTimeInitializer, QuorvEngine::Component)

public:
    // A uniform draw between the two ends, given in either order.
    static float RandomBetween(float a, float b);

    QuorvEngine::Ref<QuorvEngine::Animator> m_animator;
    QuorvEngine::Ref<QuorvEngine::Animation> m_animation;
    float m_startRange = 0;
    float m_endRange = 1;
    bool m_delayStartInstead = false;
    float m_delayBeforeStart = 0;
    float m_delayBetweenLoops = 0;
    bool m_useRandomDelay = false;
    float m_lowDelayBetweenLoops = 0;
    float m_highDelayBetweenLoops = 1;
    bool m_delayingStart = false;
    float m_lastAnimatorTime = 0;
    float m_lastAnimationTime = -1;
    CTimer m_DelayTimer;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The default clip's state; none without one. Missing while a default clip is set: reported, and
    // with disable the component switches itself off.
    QuorvEngine::AnimationState* LegacyState(bool disable);
    void HoldAt(float animatorTime, float animationTime);
    void StartPause();
};
