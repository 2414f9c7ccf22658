#pragma once

#include "timeline/BehaviorEvent.h"

namespace PlotloomCommon {

// A behaviour switch when something leaves the target's trigger.
class BehaviorExitTriggerEvent : public BehaviorEvent
{
    QUORV_TYPE(BehaviorExitTriggerEvent, BehaviorEvent)

public:
};

}  // namespace PlotloomCommon
