/*
 * Registers the sheet type by name with no fields of its own.
 */
#include "storydata/LevelLocalizationObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(LevelLocalizationObject, "BrimorData.LevelLocalizationObject", PlotloomData::GameDataObject) {}

}  // namespace BrimorData
