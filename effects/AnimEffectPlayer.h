#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

// Particle bursts keyed to an animation: the clip's state on this node's animation gets events at the
// listed times, alternately starting and stopping the particle system.
class AnimEffectPlayer : public QuorvEngine::Component, public QuorvEngine::AnimationEventReceiver
{
    QUORV_TYPE(AnimEffectPlayer, QuorvEngine::Component)

public:
    // 1 plays the particle system, anything else stops it.
    void Trigger(int32_t state);
    void OnAnimationEvent(std::string_view functionName, int32_t intParameter) override;

    QuorvEngine::Ref<QuorvEngine::AnimationClip> m_clip;
    std::vector<float> m_effectTimes;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_particleSystem;

protected:
    void Start() override;
};
