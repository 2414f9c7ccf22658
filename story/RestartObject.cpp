#include "story/RestartObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(RestartObject, "PlotloomData.RestartObject", TriggerableObject) {}

}  // namespace PlotloomData
