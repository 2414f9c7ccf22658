#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Opens the customisation screen when the timeline crosses it.
class CustomizationUIEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CustomizationUIEvent, DataEditor::MarkerEvent)

public:
    // Shows the wardrobe's controls again.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
