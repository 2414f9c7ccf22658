#pragma once

#include "foundation/util/InsertionOrderedMap.h"
#include "storydata/SceneObject.h"
#include "storydata/TimelineEvent.h"

#include <memory>
#include <vector>

namespace DataEditor {

// The scene object that owns one story mode: its timeline events, per acting scene object. The keys
// are references (stored as unique ids and resolved like pointers); the mode owns the events. Enabling
// a mode makes its scene project the active one and switches its events on; disabling switches them off.
class ModeObject : public SceneObject
{
    QUORV_TYPE(ModeObject, SceneObject)

public:
    using EventList = std::vector<std::unique_ptr<TimelineEvent>>;
    // Walked in the stored order, so that the events' reactions come in the same order run after run.
    using EventTable = InsertionOrderedMap<SceneObject*, EventList>;

    ModeObject();
    ~ModeObject() override;

    EventTable timelineEventsPerSceneObject;

    // The late step of the mode's events, once the whole level is loaded and its pointers are fixed,
    // then each list sorted by active start time, earliest first.
    void PostLoadEvents();
    // Enable on every event of every list.
    void EnableEvents(bool enable);

    // The scene object's form, then, when enabling, the mode's project becomes the active one with this
    // mode; then the events follow, whether or not the state changed.
    void Enable(bool enable, Timeline* forTimeline) override;
    // A mode plays on its own sequence timeline, registered when it is enabled with it, never on the
    // main timeline by its own lifecycle.
    bool ShouldRegisterForTimeChanged() const override { return false; }
    // Selected in the authoring tool: a mode that is not enabled makes the graph jump to the node that
    // owns it and is enabled; an enabled one stays as it is.
    void Selected() override;
    // An event was added to the mode while authoring; the sequence keeps its times current from it.
    virtual void EventAdded(TimelineEvent* /*event*/) {}

    void PostLoad(SceneObject* parentSceneNode) override;
    void PostCreate() override;
    void UnloadEarly() override;
    void Unload() override;

private:
    template <class Step>
    void ForEachEvent(Step&& step);
};

}  // namespace DataEditor
