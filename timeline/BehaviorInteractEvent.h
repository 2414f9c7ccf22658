#pragma once

#include "timeline/BehaviorEvent.h"

namespace PlotloomCommon {

// A behaviour switch when the player interacts with the target.
class BehaviorInteractEvent : public BehaviorEvent
{
    QUORV_TYPE(BehaviorInteractEvent, BehaviorEvent)

public:
};

}  // namespace PlotloomCommon
