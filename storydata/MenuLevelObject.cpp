/*
 * Registers the menu scene type under GameDataObject, adding no fields to it.
 */
#include "storydata/MenuLevelObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(MenuLevelObject, "BrimorData.MenuLevelObject", PlotloomData::GameDataObject) {}

}  // namespace BrimorData
