/*
 * Holds named animation states and turns them into a pose once per animation step. Play, Blend and
 * CrossFade only set flags and fade targets; AnimationStep starts queued states, advances the
 * enabled ones, writes the pose through m_sampler, stops what has ended and then sends events. The
 * list is built on first use, so public calls work before Awake. States let go move to m_spare,
 * where MakeState looks first. Adding or removing a state must be followed by
 * m_sampler.Invalidate.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

namespace {
// Room reserved up front, not limits: a longer name or list still works but allocates.
constexpr size_t c_stateNameRoom = 64;
constexpr size_t c_stateListRoom = 16;
}  // namespace

QUORV_REGISTER_ENUM(AnimationCullingType, "QuorvEngine.AnimationCullingType")
{
    type.Add("AlwaysAnimate", AnimationCullingType::AlwaysAnimate).Add("BasedOnRenderers", AnimationCullingType::BasedOnRenderers);
}

QUORV_REGISTER_TYPE(Animation, "QuorvEngine.Animation", Component)
{
    type.Field("clip", &Animation::clip);
    type.Field("clips", &Animation::clips);
    type.Field("playAutomatically", &Animation::playAutomatically);
    type.Field("cullingType", &Animation::cullingType);
    type.Field("wrapMode", &Animation::wrapMode);
}

namespace {

// Turns a negative, infinite or NaN length into 0, so callers can hand the result straight to
// FadeTo.
float FadeLength(float seconds, const char* call)
{
    if (std::isfinite(seconds) && seconds >= 0)
        return seconds;
    Debug::LogWarning(std::string("Animation.") + call + ": the fade length must be 0 or more; fading at once");
    return 0;
}

}  // namespace

// m_statesMade starts false in the copy, so its first use builds states from the copied clips. A
// clip added through AddClip lives only in m_states and does not come along.
Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      clips(other.clips),
      playAutomatically(other.playAutomatically),
      cullingType(other.cullingType),
      wrapMode(other.wrapMode)
{
}

// Leaves here as well as in OnDisable, so the phase does not go on stepping a destroyed component.
Animation::~Animation() { AnimationPhase::Leave(*this); }

void Animation::EnsureStates()
{
    if (m_statesMade)
        return;
    // Set before anything is added: AddClip and GetState call EnsureStates themselves and would
    // recurse without end.
    m_statesMade = true;
    m_crossed.reserve(16);
    m_states.reserve(c_stateListRoom);
    m_spare.reserve(c_stateListRoom);
    // The first clip of a name wins, and the default clip goes first. AddClip alone would replace
    // the earlier state, for instance when the default clip is also in the list.
    auto add = [this](AnimationClip* c) {
        if (c != nullptr && GetState(c->name()) == nullptr)
            AddClip(c, c->name());
    };
    add(clip.get());
    for (const Ref<AnimationClip>& c : clips)
        add(c.get());
}

std::unique_ptr<AnimationState> Animation::NewState(std::string_view name, std::string_view suffix, AnimationClip* forClip)
{
    // Room for a longer name than this one: a kept state is given the names of other clips and of
    // queued clones later, and growing its name then would take from the heap mid-play.
    std::string full;
    full.reserve(std::max<size_t>(c_stateNameRoom, name.size() + suffix.size()));
    full.append(name).append(suffix);
    auto state = std::make_unique<AnimationState>(std::move(full), forClip);
    state->m_curveSlots.reserve(c_stateListRoom);
    return state;
}

void Animation::Awake() { EnsureStates(); }

std::unique_ptr<AnimationState> Animation::MakeState(std::string_view name, std::string_view suffix, AnimationClip* forClip)
{
    if (m_spare.empty())
        return NewState(name, suffix, forClip);
    // The one that was this very state before (same clip, same name) fits it best, then one of the clip.
    size_t at = m_spare.size() - 1;
    int32_t best = -1;
    // A matching clip scores 2 and a matching name 1, so the clip outweighs the name. Walking from
    // the back with a strict test gives a tie to the state let go last. Even a score of 0 beats
    // the starting -1, so some spare is always taken.
    for (size_t i = m_spare.size(); i-- > 0;)
    {
        const AnimationState& s = *m_spare[i];
        const std::string& was = s.name();
        // Compares without building the joined string. The length test is needed because the two
        // parts could overlap: "aaa" starts and ends with "aa" but is not "aa" + "aa".
        const bool sameName = was.size() == name.size() + suffix.size() && was.starts_with(name) && was.ends_with(suffix);
        const int32_t fit = (s.clip() == forClip ? 2 : 0) + (sameName ? 1 : 0);
        if (fit > best)
        {
            best = fit;
            at = i;
        }
    }
    std::unique_ptr<AnimationState> state = std::move(m_spare[at]);
    m_spare.erase(m_spare.begin() + static_cast<std::ptrdiff_t>(at));
    state->Revive(name, suffix, forClip);
    return state;
}

// The object is kept, not freed, and may come back under another name and clip. A raw pointer from
// GetState must not be held past this.
void Animation::Retire(std::unique_ptr<AnimationState> state)
{
    state->Retire();
    m_spare.push_back(std::move(state));
}

template <class Match>
bool Animation::RetireIf(Match match)
{
    // Compacts in place: with A, B, C and B matching, B goes to m_spare, C moves to slot 1 and the
    // resize drops the emptied slot 2.
    size_t kept = 0;
    bool any = false;
    for (size_t i = 0; i < m_states.size(); ++i)
    {
        if (match(*m_states[i]))
        {
            Retire(std::move(m_states[i]));
            any = true;
        }
        else
        {
            if (kept != i)
                m_states[kept] = std::move(m_states[i]);
            ++kept;
        }
    }
    m_states.resize(kept);
    if (any)
        m_sampler.Invalidate();
    return any;
}

void Animation::OnEnable()
{
    AnimationPhase::Join(*this, [](Component& c, float dt) { static_cast<Animation&>(c).AnimationStep(dt); });
    // Runs at each enabling, not just the first.
    if (playAutomatically && clip)
        Play();
}

void Animation::OnDisable() { AnimationPhase::Leave(*this); }

void Animation::AddClip(AnimationClip* added, std::string_view newName)
{
    EnsureStates();
    if (added == nullptr)
    {
        Debug::LogWarning("Animation.AddClip: no clip to add as \"" + std::string(newName) + "\"");
        return;
    }
    auto same = std::find_if(m_states.begin(), m_states.end(), [newName](const auto& s) { return s->name() == newName; });
    // Made before the old state is let go, so newName may be a view of that state's own name.
    // MakeState does not touch m_states, so the iterator found above stays valid.
    std::unique_ptr<AnimationState> state = MakeState(newName, {}, added);
    state->wrapMode = wrapMode;
    if (same != m_states.end())
    {
        // The new state takes the old one's slot, which keeps the order that GetStateAt shows.
        std::swap(*same, state);
        Retire(std::move(state));
    }
    else
        m_states.push_back(std::move(state));
    m_sampler.Invalidate();
}

void Animation::RemoveClip(std::string_view name)
{
    EnsureStates();
    RetireIf([name](const AnimationState& s) { return s.name() == name; });
    m_sampler.Invalidate();
}

AnimationClip* Animation::GetClip(std::string_view name)
{
    AnimationState* state = GetState(name);
    return state != nullptr ? state->clip() : nullptr;
}

int32_t Animation::GetClipCount()
{
    EnsureStates();
    // Queued clones are left out here but counted by stateCount, so a walk with GetStateAt must
    // use stateCount.
    return static_cast<int32_t>(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return !s->m_queued; }));
}

AnimationState* Animation::GetState(std::string_view name)
{
    EnsureStates();
    // Several queued clones of one state share a name; the earliest in the list is found.
    for (const auto& s : m_states)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

int32_t Animation::stateCount()
{
    EnsureStates();
    return static_cast<int32_t>(m_states.size());
}

AnimationState* Animation::GetStateAt(int32_t index)
{
    EnsureStates();
    return index >= 0 && index < static_cast<int32_t>(m_states.size()) ? m_states[static_cast<size_t>(index)].get() : nullptr;
}

// For calls that need the state to exist. Queries such as IsPlaying use GetState, so asking about
// an unknown name logs nothing.
AnimationState* Animation::Found(std::string_view name, const char* call)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
        Debug::LogWarning(std::string("Animation.") + call + ": no state \"" + std::string(name) + "\" on " + entity()->name());
    return state;
}

bool Animation::Play(PlayMode mode)
{
    AnimationClip* c = clip.get();
    if (c == nullptr)
        return false;
    return Play(c->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode)
{
    AnimationState* state = Found(name, "Play");
    if (state == nullptr)
        return false;
    StopOthers(*state, mode, 0);
    // A state that is already enabled keeps its time, so calling Play every frame does not restart
    // it.
    if (!state->enabled)
        state->Rewind();
    state->enabled = true;
    state->m_waiting = false;
    state->FadeTo(1, 0, false);
    return true;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode, float fadeLength)
{
    // A waiting queued state is enabled too, so it is faded out with the rest.
    for (const auto& s : m_states)
        if (s.get() != &keep && (mode == PlayMode::StopAll || s->layer == keep.layer) && s->enabled)
            s->FadeTo(0, fadeLength, true);
}

void Animation::Stop()
{
    EnsureStates();
    for (const auto& s : m_states)
        s->Stop();
    // Must follow the stops. Queued clones exist for one run only, while named states stay in the
    // list for later.
    RetireIf([](const AnimationState& s) { return s.m_queued; });
    m_sampler.Invalidate();
}

void Animation::Stop(std::string_view name)
{
    AnimationState* state = Found(name, "Stop");
    if (state == nullptr)
        return;
    state->Stop();
    // Matched by address, since other clones may carry the same name.
    if (state->m_queued)
        RetireIf([state](const AnimationState& s) { return &s == state; });
}

bool Animation::IsPlaying(std::string_view name)
{
    AnimationState* state = GetState(name);
    return state != nullptr && state->enabled && !state->m_waiting;
}

bool Animation::isPlaying()
{
    EnsureStates();
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& s) { return s->enabled && !s->m_waiting; });
}

// Leaves the other states alone, unlike CrossFade. A target that is not finite becomes 0.
void Animation::Blend(std::string_view name, float targetWeight, float fadeLength)
{
    AnimationState* state = Found(name, "Blend");
    if (state == nullptr)
        return;
    if (!state->enabled)
    {
        state->Rewind();
        state->enabled = true;
    }
    state->FadeTo(std::isfinite(targetWeight) ? targetWeight : 0, FadeLength(fadeLength, "Blend"), false);
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode)
{
    AnimationState* state = Found(name, "CrossFade");
    if (state == nullptr)
        return;
    fadeLength = FadeLength(fadeLength, "CrossFade");
    StopOthers(*state, mode, fadeLength);
    // A state still fading out is enabled, so it goes on from its present time instead of jumping
    // to the start.
    if (!state->enabled)
    {
        state->Rewind();
        state->enabled = true;
    }
    state->m_waiting = false;
    state->FadeTo(1, fadeLength, false);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode)
{
    AnimationState* source = Found(name, "CrossFadeQueued");
    if (source == nullptr)
        return nullptr;
    std::unique_ptr<AnimationState> made = MakeState(source->name(), " - Queued Clone", source->clip());
    made->layer = source->layer;
    made->speed = source->speed;
    made->wrapMode = source->wrapMode;
    made->blendMode = source->blendMode;
    made->m_mixing = source->m_mixing;
    made->m_queued = true;
    made->m_queuedFade = FadeLength(fadeLength, "CrossFadeQueued");
    made->m_queuedStopAll = mode == PlayMode::StopAll;
    made->enabled = true;
    made->m_waiting = true;
    // Taken before the move. The list may grow and shift its pointers, but the state itself stays
    // where it is.
    AnimationState* state = made.get();
    m_states.push_back(std::move(made));
    m_sampler.Invalidate();
    const bool othersPlaying = std::any_of(m_states.begin(), m_states.end(), [state](const auto& s) {
        return s.get() != state && s->enabled && !s->m_waiting && (state->m_queuedStopAll || s->layer == state->layer);
    });
    // With nothing else playing there is no ending to wait for. A first clone queued on an idle
    // layer starts here and then counts as playing, so a second one waits for it.
    if (queue == QueueMode::PlayNow || !othersPlaying)
        StartQueued(*state);
    return state;
}

void Animation::StartQueued(AnimationState& state)
{
    state.m_waiting = false;
    state.Rewind();
    // The fade-in runs from nothing, whatever weight the state held before.
    state.weight = 0;
    StopOthers(state, state.m_queuedStopAll ? PlayMode::StopAll : PlayMode::StopSameLayer, state.m_queuedFade);
    state.FadeTo(1, state.m_queuedFade, false);
}

void Animation::Sample()
{
    EnsureStates();
    m_sampler.Write(*transform(), m_states);
}

void Animation::AnimationStep(float deltaTime)
{
    EnsureStates();
    // Clearing keeps the capacity, so later frames can fill the list without allocating.
    m_crossed.clear();
    bool anyEnded = false;  // some state stopped or ends once its last pose is written
    // A queued state switched off from outside (a behaviour silencing the clone it started) goes as
    // one that ran out does: left in the list, such states would pile up between two endings, and
    // the kept ones would never be enough.
    bool anyQueuedOff = false;
    for (size_t i = 0; i < m_states.size(); ++i)
    {
        AnimationState& s = *m_states[i];
        // Starting one clone clears its m_waiting, so of two waiting on one layer the earlier in
        // the list starts and the later finds it playing and waits on.
        if (s.m_waiting)
        {
            // Waits until nothing else of its layer plays.
            bool othersPlaying = false;
            for (const auto& other : m_states)
                othersPlaying = othersPlaying || (other.get() != &s && other->enabled && !other->m_waiting &&
                                                  (s.m_queuedStopAll || other->layer == s.layer));
            if (othersPlaying)
                continue;
            StartQueued(s);
        }
        if (!s.enabled)
        {
            anyQueuedOff = anyQueuedOff || s.m_queued;
            continue;
        }
        AnimationClip* clip = s.clip();
        // Advance stands left of the || so that it runs for every enabled state. The other way
        // round, the first ending would stop the states after it from advancing this frame.
        anyEnded = s.Advance(deltaTime, [this, clip](const AnimationEvent& e) {
            // The event is kept as its index in the clip, 2 for the third one, which relies on the
            // reference pointing into the clip's own list.
            m_crossed.push_back({clip, static_cast<size_t>(&e - clip->events().data())});
        }) || anyEnded;
    }
    m_sampler.Write(*transform(), m_states);
    // Stopped only after the write, so a state's final pose is part of this frame.
    if (anyEnded)
        for (const auto& s : m_states)
            if (s->m_endsAfterWrite)
                s->Stop();
    // Comes after the stops because the test looks for states no longer enabled.
    if (anyEnded || anyQueuedOff)
        RetireIf([](const AnimationState& s) { return s.m_queued && !s.enabled; });
    // Events go out once the frame's pose is written, so a handler sees it and may change the states
    // freely. A handler may add or remove components too: walk by index.
    Entity* host = entity();
    for (const CrossedEvent& crossed : m_crossed)
    {
        const AnimationClip* clip = crossed.clip.get();
        // Checked again at delivery, as an earlier handler may have let the clip go or shortened
        // its events.
        if (clip == nullptr || crossed.index >= clip->events().size())
            continue;
        const AnimationEvent& e = clip->events()[crossed.index];
        for (size_t i = 0; i < host->components().size(); ++i)
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(host->components()[i].get()))
                receiver->OnAnimationEvent(e.functionName, e.intParameter);
    }
}

}  // namespace QuorvEngine
