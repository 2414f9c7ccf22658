#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Where a backtalk challenge asks for the player's choice.
class BacktalkChoiceEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BacktalkChoiceEvent, DataEditor::MarkerEvent)

public:
};

}  // namespace BrimorData::TimelineEvents
