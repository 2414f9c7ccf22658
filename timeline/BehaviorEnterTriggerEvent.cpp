/*
 * Registers the enter-trigger event under BehaviorEvent, whose own registration supplies the
 * behavior and target fields.
 */
#include "timeline/BehaviorEnterTriggerEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorEnterTriggerEvent, "PlotloomCommon.BehaviorEnterTriggerEvent",
                    PlotloomCommon::BehaviorEvent)
{
}

}  // namespace PlotloomCommon
