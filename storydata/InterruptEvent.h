#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Where the player may interrupt the scene.
class InterruptEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(InterruptEvent, DataEditor::MarkerEvent)

public:
};

}  // namespace BrimorData::TimelineEvents
