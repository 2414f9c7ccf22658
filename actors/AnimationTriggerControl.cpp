/*
 * Plays and stops a legacy animation in answer to trigger events, with one timer serving both as
 * the pause between enter actions and as the interval for automatic replays. Start settles the
 * clip name and any conflicting options before the events use them. The inside and playing flags,
 * set by the event handlers and by Play and Stop, tell Update whether a replay is due.
 */
#include "actors/AnimationTriggerControl.h"

#include "actors/FW_Hotspot.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(AnimationTriggerControl, "AnimationTriggerControl", QuorvEngine::Component)
{
    type.Field("m_animation", &AnimationTriggerControl::m_animation);
    type.Field("m_animationName", &AnimationTriggerControl::m_animationName);
    type.Field("m_startOnEnter", &AnimationTriggerControl::m_startOnEnter);
    type.Field("m_stopOnExit", &AnimationTriggerControl::m_stopOnExit);
    type.Field("m_autoRestartWhileInside", &AnimationTriggerControl::m_autoRestartWhileInside);
    type.Field("m_stopOnEnter", &AnimationTriggerControl::m_stopOnEnter);
    type.Field("m_startOnExit", &AnimationTriggerControl::m_startOnExit);
    type.Field("m_autoRestartWhileOutside", &AnimationTriggerControl::m_autoRestartWhileOutside);
    type.Field("m_playAutomatically", &AnimationTriggerControl::m_playAutomatically);
    type.Field("m_delayBetweenActions", &AnimationTriggerControl::m_delayBetweenActions);
}

void AnimationTriggerControl::Start()
{
    FW_Hotspot::JoinInteractionLayer(*entity(), "FW_Hotspot");
    QuorvEngine::Animation* animation = m_animation.get();
    // Without an animation or a default clip there is nothing to control, so the component
    // switches itself off.
    if (animation == nullptr || !animation->clip)
    {
        SetEnabled(false);
        return;
    }
    if (m_animationName.empty())
        m_animationName = animation->clip->name();
    if (m_playAutomatically)
    {
        Play();
        m_delayTimer.Init(m_delayBetweenActions);
        m_delayTimer.Restart();
    }
    // When both options are set for one event, starting wins on enter and stopping wins on exit.
    // The losing field is overwritten, so the handlers can rely on this.
    if (m_startOnEnter)
        m_stopOnEnter = false;
    if (m_stopOnExit)
        m_startOnExit = false;
}

void AnimationTriggerControl::Play()
{
    if (QuorvEngine::Animation* animation = m_animation.get())
    {
        animation->Play(m_animationName, QuorvEngine::PlayMode::StopAll);
        // Means started and not stopped since. It stays true after the clip runs out, which lets
        // the exit handler and Update replay a finished clip.
        m_animationPlaying = true;
    }
}

void AnimationTriggerControl::Stop()
{
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->Stop(m_animationName);
    m_animationPlaying = false;
}

void AnimationTriggerControl::RestartDelay()
{
    // Without a positive delay, entering does not start the timer, and Update replays only while a
    // timer is running.
    if (m_delayBetweenActions <= 0)
        return;
    m_delayTimer.Init(m_delayBetweenActions);
    m_delayTimer.Restart();
}

void AnimationTriggerControl::OnTriggerEnter(QuorvEngine::Collider* /*other*/)
{
    if ((m_startOnEnter || m_stopOnEnter) && !Delaying())
    {
        if (m_startOnEnter)
            Play();
        else
            Stop();
        RestartDelay();
    }
    // Recorded even when the delay suppressed the action, since the replay choice in Update
    // depends on it.
    m_insideCollider = true;
}

void AnimationTriggerControl::OnTriggerExit(QuorvEngine::Collider* /*other*/)
{
    // Exit actions ignore the delay. Starting on exit replays a clip that was started earlier and
    // has finished; it does not interrupt one still playing or begin one that was stopped.
    if (m_stopOnExit)
        Stop();
    else if (m_startOnExit && m_animationPlaying && m_animation && !m_animation->IsPlaying(m_animationName))
        Play();
    m_insideCollider = false;
}

void AnimationTriggerControl::Update()
{
    m_delayTimer.Update(QuorvEngine::Time::deltaTime());
    const bool restarting = (m_autoRestartWhileInside && m_insideCollider) || (m_autoRestartWhileOutside && !m_insideCollider);
    if (restarting && m_delayTimer.Running() && m_delayTimer.IsElapsed())
    {
        // The timer restarts even when nothing is replayed, so the rhythm goes on. With a delay of
        // 1, entering and staying inside brings a Play call about once a second.
        if (m_animationPlaying)
            Play();
        m_delayTimer.Restart();
    }
}
