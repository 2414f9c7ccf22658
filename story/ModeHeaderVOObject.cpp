/*
 * Registers the header's voice line type and adds no fields.
 */
#include "story/ModeHeaderVOObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ModeHeaderVOObject, "PlotloomData.ModeHeaderVOObject", VOObject) {}

}  // namespace PlotloomData
