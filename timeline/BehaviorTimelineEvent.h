#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomCommon {

class FWActorBehaviorComponent;

// Switches its owner to a behaviour when the timeline crosses it.
class BehaviorTimelineEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BehaviorTimelineEvent, DataEditor::MarkerEvent)

public:
    FWActorBehaviorComponent* behavior = nullptr;
    bool noBlendPlayNow = false;
    bool setAsDefaultIdle = false;
    bool doBlendOutNow = false;
};

}  // namespace PlotloomCommon
