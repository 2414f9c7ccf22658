/*
 * Registers the graffiti type by name with no fields of its own.
 */
#include "storydata/LevelGraffitiVarObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(LevelGraffitiVarObject, "BrimorData.LevelGraffitiVarObject", PlotloomData::GameDataObject) {}

}  // namespace BrimorData
