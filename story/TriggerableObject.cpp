#include "story/TriggerableObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(TriggerableObject, "PlotloomData.TriggerableObject", ImportedObject) {}

}  // namespace PlotloomData
