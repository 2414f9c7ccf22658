#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Applies the customisation choice when the timeline crosses it.
class CustomizationChoiceEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CustomizationChoiceEvent, DataEditor::MarkerEvent)

public:
};

}  // namespace BrimorData::TimelineEvents
