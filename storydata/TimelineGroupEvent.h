#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {

// A span that groups other events in the authoring tool.
class TimelineGroupEvent : public TimelineDurationEvent
{
    QUORV_TYPE(TimelineGroupEvent, TimelineDurationEvent)

public:
};

}  // namespace DataEditor
