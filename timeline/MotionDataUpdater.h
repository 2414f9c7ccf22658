#pragma once

#include <vector>

namespace DataEditor {
class SceneObject;
class TimelineDurationEvent;
}  // namespace DataEditor

// The motion stage of the frame updater: it receives the events of one scene object that carry motion
// (keyed local position and rotation, root motion) and moves the object. For now it only takes the
// events handed to it; the blending of keyed motion and root motion grows here with the motion tracks.
class MotionDataUpdater
{
public:
    DataEditor::SceneObject* objectToAffect() const { return m_objectToAffect; }
    void SetObjectToAffect(DataEditor::SceneObject* object) { m_objectToAffect = object; }

    void AddEvent(DataEditor::TimelineDurationEvent* tde, float sceneTime);
    void Apply(float sceneTime);
    void Clear();

    // The motion events of the current call, in the order they came.
    const std::vector<DataEditor::TimelineDurationEvent*>& events() const { return m_events; }

private:
    DataEditor::SceneObject* m_objectToAffect = nullptr;
    std::vector<DataEditor::TimelineDurationEvent*> m_events;
};
