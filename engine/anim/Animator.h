#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseSampler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {

// What an animator tells of a layer's current state.
struct AnimatorStateInfo
{
    int32_t shortNameHash = 0;
    // Unwrapped: 2.4 is 40% into the third loop.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// Plays its controller's states on the node it sits on and the nodes below it: one state at a time, on
// layer 0, at the state's speed times the animator's. The pose is written in the animation phase by
// the same rule as the animation component's (see PoseSampler).
class Animator final : public Component
{
    QUORV_TYPE(Animator, Component)

public:
    Animator() = default;
    // A copy takes the controller and speed; it makes its own states and binds its own nodes.
    Animator(const Animator& other);
    ~Animator() override;

    Ref<AnimatorController> controller;
    float speed = 1;

    static int32_t StringToHash(std::string_view name);

    // Layer 0's current state; an empty description without a controller state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    // Switches to the named state; a finite normalised time places it there, even when it is already
    // the current one. An unknown state or a layer other than 0 is reported and changes nothing.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // The same for the state whose short-name hash (StringToHash) is given, as the current state's
    // description reports it.
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureStates();
    void AnimationStep(float deltaTime);

    PoseSampler::States m_states;  // one per controller state, in its order
    PoseSampler m_sampler;
    int32_t m_current = -1;
    const AnimatorController* m_madeFor = nullptr;
};

}  // namespace QuorvEngine
