/*
 * Plays one state of an AnimatorController at a time by keeping an AnimationState for each and
 * enabling only the current one. EnsureStates builds them and runs first in each method that uses
 * them, so a changed controller takes effect at the next use. Play switches the current state, and
 * AnimationStep, joined to the animation phase while the component is enabled, advances it and has
 * the sampler write the pose. m_current indexes both m_states and the controller's own list, so
 * the two must stay in the same order.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationPhase.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Animator, "QuorvEngine.Animator", Component)
{
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

int32_t Animator::StringToHash(std::string_view name)
{
    // 32-bit FNV-1a: unsigned arithmetic wraps by definition, and the cast to uint8_t gives bytes
    // above 127 the same hash whether char is signed or not.
    uint32_t hash = 0x811c9dc5u;
    for (char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int32_t>(hash);
}

Animator::Animator(const Animator& other) : Component(other), controller(other.controller), speed(other.speed) {}

// The phase list holds a bare pointer to the component, so it must be taken out before the object
// goes.
Animator::~Animator() { AnimationPhase::Leave(*this); }

void Animator::EnsureStates()
{
    const AnimatorController* made = controller.get();
    // Compares identity only: the states are rebuilt when another controller is set, not when the
    // same one is edited.
    if (made == m_madeFor)
        return;
    m_madeFor = made;
    m_states.clear();
    m_current = -1;
    m_sampler.Invalidate();
    if (made == nullptr)
        return;
    for (const AnimatorController::State& s : made->states)
    {
        auto state = std::make_unique<AnimationState>(s.name, s.clip.get());
        // No state here is ever Once, so a state that does not loop holds its last pose while its
        // time runs on: at time 3 of a 2 second clip the normalised time is 1.5.
        state->wrapMode = s.loop ? WrapMode::Loop : WrapMode::ClampForever;
        m_states.push_back(std::move(state));
    }
    // Without a default name the first state is taken. If nothing matches, m_current stays -1 and
    // no pose is written.
    for (size_t i = 0; i < made->states.size(); ++i)
        if (made->states[i].name == made->defaultState || (made->defaultState.empty() && i == 0))
            m_current = static_cast<int32_t>(i);
    if (m_current >= 0)
    {
        AnimationState& current = *m_states[static_cast<size_t>(m_current)];
        current.enabled = true;
        current.weight = 1;
    }
}

void Animator::Awake() { EnsureStates(); }

void Animator::OnEnable()
{
    AnimationPhase::Join(*this, [](Component& c, float dt) { static_cast<Animator&>(c).AnimationStep(dt); });
}

void Animator::OnDisable() { AnimationPhase::Leave(*this); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex)
{
    EnsureStates();
    AnimatorStateInfo info;
    if (layerIndex != 0 || m_current < 0)
        return info;
    const AnimationState& state = *m_states[static_cast<size_t>(m_current)];
    const AnimatorController::State& authored = m_madeFor->states[static_cast<size_t>(m_current)];
    info.shortNameHash = StringToHash(state.name());
    info.normalizedTime = state.normalizedTime();
    info.length = state.length();
    // The controller's speed is reported, without the animator's own factor; state.speed holds the
    // product of both.
    info.speed = authored.speed;
    info.loop = authored.loop;
    return info;
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    EnsureStates();
    for (const auto& state : m_states)
        if (StringToHash(state->name()) == stateNameHash)
        {
            Play(state->name(), layer, normalizedTime);
            return;
        }
    Debug::LogWarning("Animator.Play: no state of hash " + std::to_string(stateNameHash) + " on " + entity()->name());
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime)
{
    EnsureStates();
    // -1, the default argument, stands for no particular layer and is accepted like 0.
    if (layer != -1 && layer != 0)
    {
        Debug::LogWarning("Animator.Play: " + entity()->name() + " has only layer 0, not " + std::to_string(layer));
        return;
    }
    int32_t found = -1;
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i]->name() == stateName)
            found = static_cast<int32_t>(i);
    if (found < 0)
    {
        Debug::LogWarning("Animator.Play: no state \"" + std::string(stateName) + "\" on " + entity()->name());
        return;
    }
    AnimationState& next = *m_states[static_cast<size_t>(found)];
    // Playing the current state again does not restart it; only a finite normalised time moves it.
    if (found != m_current)
    {
        if (m_current >= 0)
            m_states[static_cast<size_t>(m_current)]->Stop();
        m_current = found;
        next.Rewind();
        next.enabled = true;
        next.weight = 1;
    }
    // Done after Rewind, which would otherwise set the time back to 0. A value of 0.5 on a clip of
    // length 2 gives time 1.
    if (std::isfinite(normalizedTime))
        next.SetNormalizedTime(normalizedTime);
}

void Animator::AnimationStep(float deltaTime)
{
    EnsureStates();
    if (m_current < 0)
        return;
    AnimationState& current = *m_states[static_cast<size_t>(m_current)];
    // Recomputed each frame, so a change to either speed acts at once: 2 in the controller and 0.5
    // here play at 1.
    current.speed = m_madeFor->states[static_cast<size_t>(m_current)].speed * speed;
    // Events are dropped here. The result can be ignored, as these states neither play Once nor
    // fade. Advancing comes before the write so that the pose shows this frame's time.
    current.Advance(deltaTime, [](const AnimationEvent&) {});
    m_sampler.Write(*transform(), m_states);
}

}  // namespace QuorvEngine
