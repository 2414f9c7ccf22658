#pragma once

#include "storydata/SceneObject.h"
#include "storydata/TimelineEvent.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace DataEditor {

// The scene object that owns one story mode: its timeline events, per acting scene object. The keys
// are references (stored as unique ids and resolved like pointers); the mode owns the events. Enabling,
// event sorting and the mode switches join it with the mode objects.
class ModeObject : public SceneObject
{
    QUORV_TYPE(ModeObject, SceneObject)

public:
    using EventList = std::vector<std::unique_ptr<TimelineEvent>>;

    ModeObject();
    ~ModeObject() override;

    std::unordered_map<SceneObject*, EventList> timelineEventsPerSceneObject;

    // A mode plays on its own sequence timeline, registered when it is enabled with it, never on the
    // main timeline by its own lifecycle.
    bool ShouldRegisterForTimeChanged() const override { return false; }
};

}  // namespace DataEditor
