#pragma once

#include "storydata/TimelineEvent.h"

namespace DataEditor {

// A timeline event at one instant: it fires when the timeline crosses it.
class MarkerEvent : public TimelineEvent
{
    QUORV_TYPE(MarkerEvent, TimelineEvent)

public:
};

}  // namespace DataEditor
