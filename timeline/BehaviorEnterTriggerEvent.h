#pragma once

#include "timeline/BehaviorEvent.h"

namespace PlotloomCommon {

// A behaviour switch when something enters the target's trigger.
class BehaviorEnterTriggerEvent : public BehaviorEvent
{
    QUORV_TYPE(BehaviorEnterTriggerEvent, BehaviorEvent)

public:
};

}  // namespace PlotloomCommon
