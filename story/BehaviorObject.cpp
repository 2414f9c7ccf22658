#include "story/BehaviorObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(BehaviorObject, "PlotloomData.BehaviorObject", TriggerableObject) {}

}  // namespace PlotloomData
