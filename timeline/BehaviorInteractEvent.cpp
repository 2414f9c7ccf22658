/*
 * Registers the interact event under BehaviorEvent, whose own registration supplies behavior and
 * target.
 */
#include "timeline/BehaviorInteractEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorInteractEvent, "PlotloomCommon.BehaviorInteractEvent", PlotloomCommon::BehaviorEvent)
{
}

}  // namespace PlotloomCommon
