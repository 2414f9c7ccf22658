#pragma once

#include "timeline/MotionDataCommonUpdater.h"
#include "timeline/MotionDataRootMotionUpdater.h"

namespace DataEditor {
class SceneObject;
class TimelineDurationEvent;
}  // namespace DataEditor

// The motion stage of the frame updater: it receives the events of one scene object that carry motion
// and moves the object. Keyframe events keying local rotation and position are blended and written
// like other keyed properties; animation events with root motion then move an actor by the clip's
// recorded root displacement, unless keyed motion is running this tick.
class MotionDataUpdater
{
public:
    DataEditor::SceneObject* objectToAffect() const { return m_objectToAffect; }
    // Also the target of the keyed motion; counting from the most recent key starts over.
    void SetObjectToAffect(DataEditor::SceneObject* object);

    void AddEvent(DataEditor::TimelineDurationEvent* tde, float sceneTime);
    // Rotation, then position, then root motion.
    void Apply(float sceneTime);
    void Clear();

    MotionDataRotationUpdater m_rotUpdater;
    MotionDataPositionUpdater m_posUpdater;
    MotionDataRootMotionUpdater m_rootUpdater;
    DataEditor::SceneObject* m_objectToAffect = nullptr;
};
