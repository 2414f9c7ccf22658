#include "story/AmbientObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AmbientObject, "PlotloomData.AmbientObject", EntryObject) {}

}  // namespace PlotloomData
