#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Where a backtalk challenge asks for the player's choice.
class BacktalkChoiceEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BacktalkChoiceEvent, DataEditor::MarkerEvent)

public:
    // Backtalk paces the moment it is played: nothing while the story graph fast-forwards.
    bool evaluateDuringSkip() const override { return false; }
    // Shows the next choices of the running challenge; nothing at all while a continuous timeline runs.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
