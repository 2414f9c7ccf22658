/*
 * Registers the credits group type, which adds no stored fields.
 */
#include "storydata/CreditsGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(CreditsGroup, "BrimorData.CreditsGroup", PlotloomData::GameDataObject) {}

}  // namespace BrimorData
