#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseSampler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {

enum class PlayMode : uint8_t
{
    StopSameLayer,
    StopAll,
};

enum class QueueMode : uint8_t
{
    CompleteOthers,
    PlayNow,
};

// Stored with the component; the rig always animates, seen or not.
enum class AnimationCullingType : int32_t
{
    AlwaysAnimate = 0,
    BasedOnRenderers = 1,
};
QUORV_DECLARE_TYPE(AnimationCullingType)

// Plays clips on the node it sits on and the nodes below it, by named states (see PoseSampler for how
// the states make the pose). In the animation phase its enabled states advance by their speed times the
// scaled frame time, fades and queued cross-fades move on, events the time crosses go to every
// component of this node that is an AnimationEventReceiver, and the pose is written.
class Animation final : public Component
{
    QUORV_TYPE(Animation, Component)

public:
    Animation() = default;
    // A copy takes the clips and settings; it makes its own states and binds its own nodes.
    Animation(const Animation& other);
    ~Animation() override;

    Ref<AnimationClip> clip;                 // the default clip
    std::vector<Ref<AnimationClip>> clips;   // the clips a state is made for when the component wakes
    bool playAutomatically = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
    WrapMode wrapMode = WrapMode::Default;   // given to states made from then on

    // Clips by state name. Adding under a name already used replaces that state.
    void AddClip(AnimationClip* clip, std::string_view newName);
    void RemoveClip(std::string_view name);
    AnimationClip* GetClip(std::string_view name);
    int32_t GetClipCount();

    // States by name, and in order.
    AnimationState* GetState(std::string_view name);
    int32_t stateCount();
    AnimationState* GetStateAt(int32_t index);

    // Plays the default clip, or the named state at full weight, stopping the others of its layer (or
    // all). False when there is nothing of that name.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name);
    bool isPlaying();

    // Moves the named state's weight to the target over a time, playing it.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Fades the named state in and the others of its layer (or all) out, stopping them at 0.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // A new state of the named one's clip that cross-fades in now or once the others of its layer have
    // finished; the named state is left as it is. The new state is removed once it stops.
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f, QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);

    // Writes the pose from the current states now: nothing advances, no event fires.
    void Sample();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationPhase;
    void EnsureStates();
    void AnimationStep(float deltaTime);
    AnimationState* Found(std::string_view name, const char* call);
    void StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    void StartQueued(AnimationState& state);
    // A state of the clip named name + suffix: one let go before when there is one (of the same clip
    // first, whose buffers fit it), else a new one. Behaviours replace and queue states all through
    // play, so a warm frame makes them without the heap.
    std::unique_ptr<AnimationState> MakeState(std::string_view name, std::string_view suffix, AnimationClip* clip);
    // A state made afresh, with room for the names and curves it may take on later.
    std::unique_ptr<AnimationState> NewState(std::string_view name, std::string_view suffix, AnimationClip* forClip);
    // Lets a state go: Refs to it read null, and it is kept for MakeState.
    void Retire(std::unique_ptr<AnimationState> state);
    // Lets go of the states that match, keeping the others in order; true when any went.
    template <class Match>
    bool RetireIf(Match match);

    // An event crossed this frame, by its place in its clip.
    struct CrossedEvent
    {
        Ref<AnimationClip> clip;
        size_t index;
    };

    PoseSampler::States m_states;
    PoseSampler::States m_spare;  // let go, kept for MakeState
    PoseSampler m_sampler;
    std::vector<CrossedEvent> m_crossed;
    bool m_statesMade = false;
};

}  // namespace QuorvEngine
