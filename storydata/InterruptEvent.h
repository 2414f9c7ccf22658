#pragma once

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Where the player may interrupt the scene.
class InterruptEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(InterruptEvent, DataEditor::MarkerEvent)

public:
    bool evaluateDuringSkip() const override { return false; }
    // The pending backtalk choice may now interrupt the opponent.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
