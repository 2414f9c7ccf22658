/*
 * Registers the exit-trigger event under BehaviorEvent, whose own registration supplies the
 * behavior and target fields.
 */
#include "timeline/BehaviorExitTriggerEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorExitTriggerEvent, "PlotloomCommon.BehaviorExitTriggerEvent",
                    PlotloomCommon::BehaviorEvent)
{
}

}  // namespace PlotloomCommon
