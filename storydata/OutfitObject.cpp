/*
 * Registers the outfit's fields by name for reflection; the type has no behaviour of its own, so
 * code using an outfit works from these values.
 */
#include "storydata/OutfitObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(OutfitObject, "BrimorData.OutfitObject", PlotloomData::GameDataObject)
{
    type.Field("nameKey", &OutfitObject::nameKey);
    type.Field("keyArt", &OutfitObject::keyArt);
    type.Field("variableValue", &OutfitObject::variableValue);
    type.Field("bundleName", &OutfitObject::bundleName);
    type.Field("dlc", &OutfitObject::dlc);
    type.Field("optionalVarName", &OutfitObject::optionalVarName);
}

}  // namespace BrimorData
