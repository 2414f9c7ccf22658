/*
 * Offsets the start of an Animator, a legacy Animation or both, and can pause them between loops.
 * OnEnable either seeks to a random point or arms the start delay. Update then alternates between
 * two phases: while the timer runs it holds the animation in place, and otherwise it watches for
 * the end of a loop and starts the next pause. The last seen times link the phases, as both the
 * hold position and the reference for spotting a wrap.
 */
#include "actors/AnimatorRandomTimeInitializer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(AnimatorRandomTimeInitializer, "AnimatorRandomTimeInitializer", QuorvEngine::Component)
{
    type.Field("m_animator", &AnimatorRandomTimeInitializer::m_animator);
    type.Field("m_animation", &AnimatorRandomTimeInitializer::m_animation);
    type.Field("m_startRange", &AnimatorRandomTimeInitializer::m_startRange);
    type.Field("m_endRange", &AnimatorRandomTimeInitializer::m_endRange);
    type.Field("m_delayStartInstead", &AnimatorRandomTimeInitializer::m_delayStartInstead);
    type.Field("m_delayBeforeStart", &AnimatorRandomTimeInitializer::m_delayBeforeStart);
    type.Field("m_delayBetweenLoops", &AnimatorRandomTimeInitializer::m_delayBetweenLoops);
    type.Field("m_useRandomDelay", &AnimatorRandomTimeInitializer::m_useRandomDelay);
    type.Field("m_lowDelayBetweenLoops", &AnimatorRandomTimeInitializer::m_lowDelayBetweenLoops);
    type.Field("m_highDelayBetweenLoops", &AnimatorRandomTimeInitializer::m_highDelayBetweenLoops);
}

float AnimatorRandomTimeInitializer::RandomBetween(float a, float b)
{
    // The ends may come in either order: for 3 and 1 with a random value of 0.25, the result is 1
    // + 0.25 * 2 = 1.5.
    return std::min(a, b) + QuorvEngine::Random::value() * std::fabs(b - a);
}

QuorvEngine::AnimationState* AnimatorRandomTimeInitializer::LegacyState(bool disable)
{
    QuorvEngine::Animation* animation = m_animation.get();
    if (animation == nullptr || !animation->clip)
        return nullptr;
    QuorvEngine::AnimationState* state = animation->GetState(animation->clip->name());
    if (state == nullptr)
    {
        CommonTools::Output::ErrorMsg("AnimationRandomTimeInitializer: No clip was found on the animation component  {0}, please drag one in",
                                      animation->entity()->name());
        if (disable)
            SetEnabled(false);
    }
    return state;
}

void AnimatorRandomTimeInitializer::OnEnable()
{
    // A delayed start skips the random seek; Update holds both animations at time 0 until the
    // timer has elapsed.
    if (m_delayStartInstead)
    {
        m_DelayTimer.Init(m_delayBeforeStart);
        m_DelayTimer.Restart();
        m_delayingStart = true;
        return;
    }
    // Playing the current state's own hash keeps the state and changes just its time. The legacy
    // animation below gets a separate draw.
    if (QuorvEngine::Animator* animator = m_animator.get())
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, RandomBetween(m_startRange, m_endRange));
    if (QuorvEngine::AnimationState* state = LegacyState(false))
    {
        const float time = RandomBetween(m_startRange, m_endRange);
        state->SetNormalizedTime(time);
        // Keeps Update from comparing with a time left from before, which could look like a wrap
        // on the first frame.
        m_lastAnimationTime = time;
    }
    m_DelayTimer.Reset();
}

// Called on every frame of a pause, because both animations would otherwise run on by themselves.
void AnimatorRandomTimeInitializer::HoldAt(float animatorTime, float animationTime)
{
    if (QuorvEngine::Animator* animator = m_animator.get())
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, animatorTime);
    if (QuorvEngine::AnimationState* state = LegacyState(true))
        state->SetNormalizedTime(animationTime);
}

void AnimatorRandomTimeInitializer::StartPause()
{
    // The random length is drawn anew for each pause, so loops do not settle into a fixed rhythm.
    m_DelayTimer.Init(m_useRandomDelay ? RandomBetween(m_lowDelayBetweenLoops, m_highDelayBetweenLoops) : m_delayBetweenLoops);
    m_DelayTimer.Restart();
}

void AnimatorRandomTimeInitializer::Update()
{
    m_DelayTimer.Update(QuorvEngine::Time::deltaTime());
    if (m_DelayTimer.Running())
    {
        if (m_DelayTimer.IsElapsed())
        {
            // The hold ends here, but loop checks resume on the next frame because of the return
            // below.
            m_delayingStart = false;
            m_DelayTimer.Stop();
        }
        else if (m_delayingStart)
            HoldAt(0, 0);
        else
            HoldAt(m_lastAnimatorTime, m_lastAnimationTime);
        return;
    }
    // This field is also the switch for pauses: at 0 there are none, whatever the random delay
    // settings say.
    if (m_delayBetweenLoops == 0)
    {
        // Checked each frame even without pauses, so a clip whose state went missing is reported.
        LegacyState(true);
        return;
    }
    bool pause = false;
    if (QuorvEngine::Animator* animator = m_animator.get())
    {
        const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        if (time >= 1)
        {
            // The whole part of normalizedTime counts finished loops, so 1.02 is held at 0.02.
            // Holding there also brings the time back below 1, so the same loop does not start a
            // second pause.
            m_lastAnimatorTime = std::fmod(time, 1.0f);
            pause = true;
        }
    }
    if (QuorvEngine::AnimationState* state = LegacyState(true))
    {
        const float time = state->normalizedTime();
        // A drop in time means the clip has wrapped: 0.95 followed by 0.02 starts a pause, held at
        // 0.02.
        if (time == 1 || time < m_lastAnimationTime)
            pause = true;
        m_lastAnimationTime = time;
    }
    if (pause)
        StartPause();
}
