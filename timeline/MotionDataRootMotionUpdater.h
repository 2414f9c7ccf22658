#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "timeline/MotionDataCommonUpdater.h"

namespace DataEditor {
class SceneObject;
}
namespace PlotloomData {
class ActorInstance;
class AnimationEvent;
}  // namespace PlotloomData

// Moves an actor by the recorded root displacement of its animation events, across any number of
// loops of each clip, counted from the most recent keyed moment: the events that are over add their
// displacement (ProcessPriorEvents), the running ones add theirs weighed by their layers
// (BlendActiveEvents).
//
// The displacement is relative to the pose it is put on. When keyed motion wrote that pose in the same
// tick, the whole displacement goes on top of it; otherwise the pose still carries what the last tick
// added, so only the change since then is applied. Either way repeated ticks at one time leave the
// actor where one tick puts it.
class MotionDataRootMotionUpdater : public MotionDataCommonUpdater
{
public:
    // The moment root displacement is counted from: the latest end of a keyframe event with motion keys
    // that is over, or the current time while one is running. One for the process.
    static inline float s_mostRecentKey = 0.0f;
    // A prior displacement whose squared length stays at or below this in both position and rotation
    // moves nothing.
    static constexpr float c_minSqrDisplacement = 0.0001f;

    // Takes an animation event whose animation has root motion and a clip with a length.
    void AddEvent(DataEditor::TimelineDurationEvent* tde, float sceneTime);
    // A running event binds the weight of its track: the larger of the binding and its blend when the
    // track is bound already, else its cross-fade times blend.
    void AddPlaceholderAnimation(DataEditor::TimelineDurationEvent* tde, float sceneTime);
    // keyedTarget with the two flags: which parts of whose pose keyed motion wrote this tick.
    void Apply(float sceneTime, DataEditor::SceneObject* keyedTarget, bool positionKeyed, bool rotationKeyed);
    // The displacement of the events that are over, into the cumulative prior position and rotation.
    void ProcessPriorEvents();
    // The displacement of the running events, weighed, into the active sums.
    void BlendActiveEvents(float sceneTime);
    // The Euler rotation (degrees) and position an event moved by from its start phase to event time t,
    // times w; no rotation unless the event's kind turns the character.
    QuorvEngine::Vector3 GetWeightedLoopedRotation(PlotloomData::AnimationEvent& event, float t, float w) const;
    QuorvEngine::Vector3 GetWeightedLoopedPosition(PlotloomData::AnimationEvent& event, float t, float w) const;
    void Clear() override;

    // The length of the event's clip in seconds; 0 without a clip.
    static float ClipLength(const PlotloomData::AnimationEvent& event);

    // Track index to the weight its running event binds.
    std::vector<std::pair<int32_t, float>> m_weightToLayerBindings;
    QuorvEngine::Vector3 m_cumulativePriorPositions;
    QuorvEngine::Vector3 m_cumulativePriorRotations;
    // By index into the active list.
    std::vector<float> m_eventWeights;

private:
    // Puts the displacement (position along the base rotation, then the turn) on the actor's base pose:
    // its current pose, less what the last tick added wherever keyed motion did not rewrite it.
    static void MoveActor(PlotloomData::ActorInstance& actor, const QuorvEngine::Vector3& position,
                          const QuorvEngine::Quaternion& rotation, bool positionKeyed, bool rotationKeyed);

    QuorvEngine::Vector3 m_activePositions;
    QuorvEngine::Vector3 m_activeRotations;
    PlotloomData::ActorInstance* m_priorActor = nullptr;
    PlotloomData::ActorInstance* m_activeActor = nullptr;
};
