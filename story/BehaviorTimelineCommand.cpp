#include "story/BehaviorTimelineCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(BehaviorTimelineCommand, "BehaviorTimelineCommand", PlotloomData::TriggerableObject) {}

