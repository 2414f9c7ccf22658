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

    // The behaviour's component is made under the owner's instance at load.
    void SetupBehaviorComponents() override;
    // Crossed: the owner switches to the behaviour, or an actor takes it as its idle behaviour.
    void Started() override;
};

}  // namespace PlotloomCommon
