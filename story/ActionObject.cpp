#include "story/ActionObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActionObject, "PlotloomData.ActionObject", TriggerableObject)
{
    type.Field("actionText", &ActionObject::actionText);
    type.Field("localizationKey", &ActionObject::localizationKey);
}

}  // namespace PlotloomData
