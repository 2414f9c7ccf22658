/*
 * Turns the root-motion curves of animation clips into a displacement for the current tick and
 * writes it onto the owning actor's local pose. AddEvent filters the events and binds track
 * weights while a tick is collected; Apply then sums the finished events and the weighted running
 * ones, and MoveActor swaps the displacement remembered on the actor for the new one. Apply resets
 * the sums at its start, while the displacement put on last lives on the actor itself and carries
 * over from tick to tick.
 */
#include "timeline/MotionDataRootMotionUpdater.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorInstance.h"
#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/math/Mathf.h"
#include "storydata/SceneObjectEventTrack.h"
#include "timeline/RootMotionData.h"

using DataEditor::TimelineDurationEvent;
using PlotloomData::ActorInstance;
using PlotloomData::AnimationEvent;
using QuorvEngine::AsRegistered;
using QuorvEngine::Mathf;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// An event without a track counts as track 0, so no track with a positive index is treated as
// being below it.
int32_t TrackIndex(const TimelineDurationEvent& tde)
{
    return tde.track != nullptr ? tde.track->index : 0;
}

float OwnWeight(const TimelineDurationEvent& tde)
{
    return Mathf::Clamp01(tde.m_crossFade * tde.blend());
}

ActorInstance* OwningActor(const TimelineDurationEvent& tde)
{
    return AsRegistered<ActorInstance>(tde.owner());
}

bool TurnsCharacter(const AnimationEvent& event)
{
    // Compares enum positions, so the order of RootMotionType matters: kZFacing and whatever is
    // declared after it turn the character.
    return static_cast<int32_t>(event.animation->rootMotion) >=
           static_cast<int32_t>(PlotloomData::Animation::RootMotionType::kZFacing);
}

// Where a read of a looped clip starts: the phase within one loop and the loops already behind it (as
// a negative count). A phase of exactly one length is the start of the second loop, like any later one.
struct LoopStart
{
    float phase = 0.0f;
    float loopOffset = 0.0f;
};

// With a length of 1, a phase of 2.5 gives phase 0.5 and offset -2: two whole loops lie behind the
// start and must not be counted again. A phase below the length is returned unchanged.
LoopStart StartOf(float phase, float length)
{
    if (phase < length)
        return {phase, 0.0f};
    const float loops = std::floor(phase / length);
    return {phase - loops * length, -loops};
}

// The displacement of one read kind (position or rotation) from a start phase to clip time end,
// across the loops between: undo the start, add one whole clip per loop, add the part of the last.
template <class Read>
Vector3 LoopedDisplacement(const LoopStart& start, float end, float length, float minLoops, const Vector3& last,
                           Read read)
{
    // With length 1, going from 1.5 to 3.25 starts at phase 0.5 with offset -1, so loops is -1 + 3
    // = 2 and the result is last * 2 - read(0.5) + read(0.25), which covers 1.75 lengths. An end
    // of exactly one length counts as one loop plus read(0).
    const float loops = std::max(minLoops, start.loopOffset + std::floor(end / length));
    return -read(start.phase) + last * loops + read(std::fmod(end, length));
}

// About the lowest finite float, so std::max keeps the counted loops even when they are negative.
constexpr float c_noLoopFloor = -3.4028235e38f;

// The phase an active event's displacement is counted from: the key while the event ran at it, else
// the event's own start.
float ActiveStartPhase(const AnimationEvent& event)
{
    const float key = MotionDataRootMotionUpdater::s_mostRecentKey;
    return event.Active(key) ? key - event.startTime : event.startOffset;
}

}  // namespace

float MotionDataRootMotionUpdater::ClipLength(const AnimationEvent& event)
{
    const QuorvEngine::AnimationClip* clip = event.animation != nullptr ? event.animation->clip() : nullptr;
    return clip != nullptr ? clip->length : 0.0f;
}

void MotionDataRootMotionUpdater::AddEvent(TimelineDurationEvent* tde, float sceneTime)
{
    auto* event = AsRegistered<AnimationEvent>(tde);
    if (event == nullptr || event->animation == nullptr || event->animation->rootMotionData == nullptr)
        return;
    // Phases and loop counts divide by the clip's length: a clip without one has no root motion.
    const float length = ClipLength(*event);
    // Written as a negated comparison so that a NaN length is turned away together with zero and
    // negative ones.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // ProcessPriorEvents and BlendActiveEvents cast the listed events to AnimationEvent and use
    // the animation and its data without a test, so they depend on the checks above having passed.
    AddEventInternal(event, sceneTime);
    AddPlaceholderAnimation(event, sceneTime);
}

void MotionDataRootMotionUpdater::AddPlaceholderAnimation(TimelineDurationEvent* tde, float sceneTime)
{
    if (!tde->Active(sceneTime))
        return;
    const int32_t track = TrackIndex(*tde);
    for (auto& [index, weight] : m_weightToLayerBindings)
    {
        if (index == track)
        {
            // If the first event bound 0.5 (cross-fade 0.5, blend 1) and a second on the same
            // track has blend 0.8, the binding becomes 0.8. There is one entry per track, so a
            // track is not subtracted twice from those above it.
            weight = std::max(weight, tde->blend());
            return;
        }
    }
    m_weightToLayerBindings.emplace_back(track, OwnWeight(*tde));
}

void MotionDataRootMotionUpdater::Apply(float sceneTime, DataEditor::SceneObject* keyedTarget, bool positionKeyed,
                                        bool rotationKeyed)
{
    // The two passes below add to these sums, so a value left from the last tick would be applied
    // again.
    m_cumulativePriorPositions = Vector3::zero;
    m_cumulativePriorRotations = Vector3::zero;
    m_activePositions = Vector3::zero;
    m_activeRotations = Vector3::zero;
    m_priorActor = nullptr;
    m_activeActor = nullptr;
    // An exact comparison is meant: it asks whether the key is this very moment. A scene time of 0
    // with the key at its reset value of 0 also takes this branch.
    if (s_mostRecentKey == sceneTime)
    {
        // Keyed motion owns the object this tick; the pose it wrote carries no displacement.
        m_weightToLayerBindings.clear();
        if (auto* actor = AsRegistered<ActorInstance>(keyedTarget))
        {
            // Only the rewritten parts are forgotten. A remembered offset the pose no longer holds
            // would be subtracted from it at the next MoveActor.
            if (positionKeyed)
                actor->m_rootMotionPosition = Vector3::zero;
            if (rotationKeyed)
                actor->m_rootMotionRotation = Quaternion::identity;
        }
        return;
    }
    if (m_earlierEvents.empty() && m_activeEvents.empty() && m_laterEvents.empty())
        return;
    Sort();
    ProcessPriorEvents();
    if (!m_activeEvents.empty())
        BlendActiveEvents(sceneTime);
    // BlendActiveEvents reads the bindings, so they can go only after it; the next tick's events
    // bind their weights anew.
    m_weightToLayerBindings.clear();

    // The engine's Euler order, from degrees (× 0.017453292 to radians).
    const Quaternion priorTurn = Quaternion::Euler(m_cumulativePriorRotations);
    const Quaternion activeTurn = Quaternion::Euler(m_activeRotations);
    // The flags describe keyedTarget alone. For another actor both parts count as not keyed, so
    // its last displacement is taken off before the new one goes on.
    auto keyed = [&](const ActorInstance* actor, bool part) { return part && actor == keyedTarget; };
    // Prior then active on one pose: turn by the prior rotation, move by both positions along it, then
    // turn by the active rotation.
    if (m_priorActor != nullptr && m_priorActor == m_activeActor)
        MoveActor(*m_priorActor, priorTurn * (m_cumulativePriorPositions + m_activePositions), priorTurn * activeTurn,
                  keyed(m_priorActor, positionKeyed), keyed(m_priorActor, rotationKeyed));
    else
    {
        // An actor is moved at most once per tick: MoveActor replaces the remembered displacement,
        // so a second call on the same unkeyed actor would take off what the first put on. That is
        // why prior and active are merged above when they share an actor.
        if (m_priorActor != nullptr)
            MoveActor(*m_priorActor, priorTurn * m_cumulativePriorPositions, priorTurn,
                      keyed(m_priorActor, positionKeyed), keyed(m_priorActor, rotationKeyed));
        if (m_activeActor != nullptr)
            MoveActor(*m_activeActor, m_activePositions, activeTurn, keyed(m_activeActor, positionKeyed),
                      keyed(m_activeActor, rotationKeyed));
    }
    // Time went back before every root-motion event: what the last tick put on comes off.
    if (m_priorActor == nullptr && m_activeActor == nullptr && m_earlierEvents.empty() && m_activeEvents.empty() &&
        !m_laterEvents.empty())
        if (ActorInstance* actor = OwningActor(*m_laterEvents.front()))
            MoveActor(*actor, Vector3::zero, Quaternion::identity, keyed(actor, positionKeyed),
                      keyed(actor, rotationKeyed));
}

// Splits on where the key falls: before the event, all of it counts from its start offset; inside
// it, only the part after the key counts; at or past its end, it adds nothing.
void MotionDataRootMotionUpdater::ProcessPriorEvents()
{
    const float key = s_mostRecentKey;
    for (TimelineDurationEvent* tde : m_earlierEvents)
    {
        auto* event = static_cast<AnimationEvent*>(tde);
        EngineData::RootMotionData& data = *event->animation->rootMotionData;
        const float length = ClipLength(*event);
        float phase = 0.0f;
        if (key <= event->activeStartTime())
            phase = event->startOffset;
        else if (key < event->activeEndTime())
            phase = key - event->startTime;
        else
            continue;
        const LoopStart start = StartOf(phase, length);
        // Measured from startTime, like the phase of a key inside the event, so both are on the
        // same clip clock. With startTime 10, active end 14, length 1.5 and key 12, the phase of 2
        // becomes 0.5 with offset -1, the end is 4, and the sum is last - read(0.5) + read(1).
        const float end = event->activeEndTime() - event->startTime;
        // Euler angles can be added here because the root-motion data fills only the vertical one,
        // so the sum is a single facing angle.
        m_cumulativePriorRotations =
            m_cumulativePriorRotations + LoopedDisplacement(start, end, length, c_noLoopFloor, data.GetLastRotation(),
                                                            [&data](float t) { return data.GetRotationAtTime(t); });
        m_cumulativePriorPositions =
            m_cumulativePriorPositions + LoopedDisplacement(start, end, length, c_noLoopFloor, data.GetLastPosition(),
                                                            [&data](float t) { return data.GetPositionAtTime(t); });
    }
    if (m_earlierEvents.empty())
        return;
    // The limit equals a length of 0.01, so 1 cm of travel or 0.01 degrees of turn is the edge.
    // Passing it in either one keeps both, and the whole sum goes to the owner of the first
    // earlier event.
    if (m_cumulativePriorPositions.sqrMagnitude() > c_minSqrDisplacement ||
        m_cumulativePriorRotations.sqrMagnitude() > c_minSqrDisplacement)
        m_priorActor = OwningActor(*m_earlierEvents.front());
    if (m_priorActor == nullptr)
    {
        m_cumulativePriorPositions = Vector3::zero;
        m_cumulativePriorRotations = Vector3::zero;
    }
}

// Needs a non-empty active list, which Apply checks, since the owner is taken from its first
// event. Weights are worked out in a first pass and used by the same index in a second.
void MotionDataRootMotionUpdater::BlendActiveEvents(float sceneTime)
{
    m_eventWeights.clear();
    for (TimelineDurationEvent* tde : m_activeEvents)
    {
        const int32_t track = TrackIndex(*tde);
        // Lower tracks take their bound weight away from higher ones.
        float left = 1.0f;
        // If track 0 is bound at 0.75, an event on track 1 with own weight 1 ends up at 0.25.
        // Bindings on the event's own track do not reduce it.
        for (const auto& [index, bound] : m_weightToLayerBindings)
            if (index < track)
                left *= 1.0f - bound;
        m_eventWeights.push_back(OwnWeight(*tde) * Mathf::Clamp01(left));
    }
    for (size_t i = 0; i < m_activeEvents.size(); ++i)
    {
        auto& event = *static_cast<AnimationEvent*>(m_activeEvents[i]);
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds are reversed.
        const float t = std::clamp(sceneTime - event.startTime, 0.0f, std::max(0.0f, event.duration));
        m_activeRotations = m_activeRotations + GetWeightedLoopedRotation(event, t, m_eventWeights[i]);
        m_activePositions = m_activePositions + GetWeightedLoopedPosition(event, t, m_eventWeights[i]);
    }
    m_activeActor = OwningActor(*m_activeEvents.front());
    if (m_activeActor == nullptr)
    {
        m_activePositions = Vector3::zero;
        m_activeRotations = Vector3::zero;
    }
}

Vector3 MotionDataRootMotionUpdater::GetWeightedLoopedRotation(AnimationEvent& event, float t, float w) const
{
    if (!TurnsCharacter(event))
        return Vector3::zero;
    EngineData::RootMotionData& data = *event.animation->rootMotionData;
    const float length = ClipLength(event);
    // The loop floor of 0 keeps a start that lies in a later loop than t from subtracting whole
    // clips.
    return LoopedDisplacement(StartOf(ActiveStartPhase(event), length), t, length, 0.0f, data.GetLastRotation(),
                              [&data](float at) { return data.GetRotationAtTime(at); }) *
           w;
}

// Unlike the rotation, the position counts for every kind of root motion.
Vector3 MotionDataRootMotionUpdater::GetWeightedLoopedPosition(AnimationEvent& event, float t, float w) const
{
    EngineData::RootMotionData& data = *event.animation->rootMotionData;
    const float length = ClipLength(event);
    return LoopedDisplacement(StartOf(ActiveStartPhase(event), length), t, length, 0.0f, data.GetLastPosition(),
                              [&data](float at) { return data.GetPositionAtTime(at); }) *
           w;
}

void MotionDataRootMotionUpdater::MoveActor(ActorInstance& actor, const Vector3& position, const Quaternion& rotation,
                                            bool positionKeyed, bool rotationKeyed)
{
    const Quaternion current = actor.localRotation();
    // The last tick left base * remembered, so multiplying by the inverse on the right gives the
    // base back. The order must mirror the SetLocalRotation call below.
    const Quaternion baseRotation =
        rotationKeyed ? current : current * Quaternion::Inverse(actor.m_rootMotionRotation);
    const Vector3 basePosition = positionKeyed ? actor.localPosition() : actor.localPosition() - actor.m_rootMotionPosition;
    // Stored after turning, in the space of the local position, so the next tick can subtract it
    // directly. With position 5 and remembered 2 the base is 3; a new offset of 2.5 gives 5.5, and
    // repeating the tick gives 5.5 again.
    const Vector3 offset = baseRotation * position;
    // A unit quaternion with x, y and z at 0 is no turn whether w is 1 or -1, so w is not tested.
    // This must be read before the remembered values are overwritten.
    const bool nothingBefore = actor.m_rootMotionPosition == Vector3::zero &&
                               actor.m_rootMotionRotation.x == 0.0f && actor.m_rootMotionRotation.y == 0.0f &&
                               actor.m_rootMotionRotation.z == 0.0f;
    actor.m_rootMotionPosition = offset;
    actor.m_rootMotionRotation = rotation;
    // Skips the write only if there was nothing to take off either; a zero displacement after a
    // non-zero one still has to restore the base pose.
    if (nothingBefore && position == Vector3::zero && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f)
        return;
    actor.SetLocalRotation(baseRotation * rotation);
    actor.SetLocalPosition(basePosition + offset);
}

void MotionDataRootMotionUpdater::Clear()
{
    MotionDataCommonUpdater::Clear();
    // The sums and actor pointers can stay, because Apply resets them before use.
    m_eventWeights.clear();
}
