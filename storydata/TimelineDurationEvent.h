#pragma once

#include "storydata/TimelineEvent.h"

namespace DataEditor {

// A timeline event with a duration, the owner of keyed properties. Its stored members and behaviour
// join it with the timeline events.
class TimelineDurationEvent : public TimelineEvent
{
    QUORV_TYPE(TimelineDurationEvent, TimelineEvent)
};

}  // namespace DataEditor
