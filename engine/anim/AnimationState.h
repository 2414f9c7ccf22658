#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {

class Transform;

enum class AnimationBlendMode : uint8_t
{
    Blend,
    Additive,
};

// One clip playing (or ready to play) on an animation component or an animator: its time, speed,
// weight and layer. The owner advances it in the animation phase and writes the pose from it.
class AnimationState final : public Object
{
    QUORV_TYPE(AnimationState, Object)

public:
    AnimationState() = default;
    AnimationState(std::string name, AnimationClip* clip);

    AnimationClip* clip() const { return m_clip.get(); }

    bool enabled = false;
    float weight = 0;
    float time = 0;
    float speed = 1;
    int32_t layer = 0;
    WrapMode wrapMode = WrapMode::Default;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

    // The clip's length; 0 without a clip.
    float length() const;
    // The time as a share of the length; 0 for a clip of no length.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    // The state's wrap mode, or the clip's when the state's is Default; Once when both are.
    WrapMode effectiveWrapMode() const;
    // The time the pose is taken at: wrapped by a loop, held at the ends otherwise.
    float sampleTime() const;

    // Limits the state to a node (with its subtree when recursive); with none added it drives every node
    // its clip names.
    void AddMixingTransform(Transform* node, bool recursive = true);
    void RemoveMixingTransform(Transform* node);
    bool Drives(const Transform* node) const;

private:
    friend class Animation;
    friend class Animator;
    friend class PoseSampler;

    struct Mixing
    {
        Ref<Transform> node;
        bool recursive = true;
    };
    // A state its owner has let go and kept: Refs to it read null from now on.
    void Retire() { DetachLink(); }
    // A kept state made over as new, named name + suffix, for that clip: every setting as a new state
    // has it, its buffers kept.
    void Revive(std::string_view name, std::string_view suffix, AnimationClip* clip);
    // Starts from the first frame, so an event at time 0 fires on the first advance.
    void Rewind();
    void Stop();
    // Moves the weight toward a target over a time; with stopAtZero, reaching 0 stops the state.
    void FadeTo(float target, float seconds, bool stopAtZero);
    // Advances time and fade by one frame, handing over each event the time crosses; true when the state
    // stopped or ends after this frame's pose.
    bool Advance(float deltaTime, FunctionRef<void(const AnimationEvent&)> crossed);

    Ref<AnimationClip> m_clip;
    std::vector<Mixing> m_mixing;
    std::vector<int32_t> m_curveSlots;  // per clip curve: its slot in the owner's pose, or -1
    bool m_fromStart = false;
    bool m_endsAfterWrite = false;
    bool m_fading = false;
    bool m_stopAtZero = false;
    float m_fadeTarget = 0;
    float m_fadeTimeLeft = 0;
    // Queued cross-fades: a state made for one play, waiting for the others of its layer when
    // m_waiting, removed once it stops.
    bool m_queued = false;
    bool m_waiting = false;
    float m_queuedFade = 0;
    bool m_queuedStopAll = false;
    bool m_mixingChanged = false;
};

}  // namespace QuorvEngine
