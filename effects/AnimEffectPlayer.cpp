/*
 * At start, adds "Trigger" events to the clip that this node's animation plays, then answers them
 * during playback by starting or stopping a particle system. No per-frame step is involved: the
 * animation calls OnAnimationEvent, which hands the event's integer on to Trigger.
 */
#include "effects/AnimEffectPlayer.h"

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(AnimEffectPlayer, "AnimEffectPlayer", QuorvEngine::Component)
{
    type.Field("m_clip", &AnimEffectPlayer::m_clip);
    type.Array("m_effectTimes", &AnimEffectPlayer::m_effectTimes);
    type.Field("m_particleSystem", &AnimEffectPlayer::m_particleSystem);
}

void AnimEffectPlayer::Start()
{
    const QuorvEngine::AnimationClip* named = m_clip.get();
    QuorvEngine::Animation* animation = GetComponent<QuorvEngine::Animation>();
    if (named == nullptr || animation == nullptr)
        return;
    // The m_clip reference supplies just the name; the events go onto the clip held by the
    // animation's state of that name.
    QuorvEngine::AnimationState* state = animation->GetState(named->name());
    QuorvEngine::AnimationClip* clip = state != nullptr ? state->clip() : nullptr;
    if (clip == nullptr)
        return;
    // Even indexes carry 1 and odd ones 0, so times 0.2, 0.5 and 0.9 start, stop and start again.
    // An odd count therefore ends with the system playing.
    for (size_t i = 0; i < m_effectTimes.size(); ++i)
        clip->AddEvent({m_effectTimes[i], "Trigger", i % 2 == 0 ? 1 : 0});
}

void AnimEffectPlayer::OnAnimationEvent(std::string_view functionName, int32_t intParameter)
{
    if (functionName == "Trigger")
        Trigger(intParameter);
}

void AnimEffectPlayer::Trigger(int32_t state)
{
    QuorvEngine::ParticleSystem* system = m_particleSystem.get();
    if (system == nullptr)
        return;
    if (state == 1)
        system->Play();
    else
        system->Stop();
}
