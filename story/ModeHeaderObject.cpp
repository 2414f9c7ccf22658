#include "story/ModeHeaderObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ModeHeaderObject, "PlotloomData.ModeHeaderObject", EntryObject) {}

}  // namespace PlotloomData
