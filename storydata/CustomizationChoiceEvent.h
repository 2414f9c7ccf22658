#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Applies the customisation choice when the timeline crosses it.
class CustomizationChoiceEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CustomizationChoiceEvent, DataEditor::MarkerEvent)

public:
    // In the wardrobe: loads the current outfit's character model and applies the chosen outfit.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
