#pragma once

#include "storydata/MarkerEvent.h"
#include "storydata/eBTTutorialStep.h"

namespace BrimorData::TimelineEvents {

// Shows one step of the backtalk tutorial when the timeline crosses it.
class BacktalkTutorialEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BacktalkTutorialEvent, DataEditor::MarkerEvent)

public:
    eBTTutorialStep Step = eBTTutorialStep::kNone;

    bool evaluateDuringSkip() const override { return false; }
    // The backtalk tutorial shows the step.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
