#pragma once

#include <cstdint>
#include <string>

#include "foundation/data/EditableDataObject.h"
#include "timeline/Timeline.h"

namespace DataEditor {

class EditableDataObjectTreed;
class ModeObject;
class ProjectObject;
class SceneObject;
class SceneObjectEventTrack;

// Something that happens at a time on a story timeline, to the object that owns it. A plain event is
// an instant: it starts each time a clock crosses its start time going forward.
class TimelineEvent : public EditableDataObject
{
    QUORV_TYPE(TimelineEvent, EditableDataObject)

public:
    float startTime = 0.0f;
    // The object the event acts on; anything but a scene object reads as none.
    EditableDataObjectTreed* owner() const { return m_owner; }
    void SetOwner(EditableDataObjectTreed* value);
    ModeObject* mode = nullptr;
    SceneObjectEventTrack* track = nullptr;
    bool m_enabled = true;
    bool m_debugMode = false;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    bool DebugMode() const { return m_debugMode; }
    void SetDebugMode(bool value) { m_debugMode = value; }
    // Whether a debug trace of this event would be written anywhere: its text is made only then.
    bool DebugTracing() const;

    // The event's slots.
    virtual float activeStartTime() const { return startTime; }
    virtual bool evaluateDuringSkip() const { return true; }
    virtual void Enable(bool) {}
    virtual void TimeChanged(Timeline::TimelineInfo info);
    virtual void PlayModeChanged(Timeline::TimelineInfo) {}
    virtual void PostTimeChanged() {}
    virtual void UpdateTime(Timeline::TimelineInfo) {}
    virtual void Started() {}

    // While the story graph fast-forwards through visited nodes, evaluateDuringSkip; else true.
    bool EvaluateDuringSkip() const;
    ProjectObject* GetOwningProject() const;
    SceneObject* ownerAsSceneObject() const;
    // Logs "<nodeName><tabs> <msg>" while DebugMode is on.
    void DebugLog(const std::string& msg, int32_t indent = 0) const;

    void PostLoad(SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;

private:
    EditableDataObjectTreed* m_owner = nullptr;
};

// "<name><one tab, plus indent more> <msg>", the debug line of scene objects and events.
std::string DebugLine(const std::string& name, const std::string& msg, int32_t indent);

}  // namespace DataEditor
