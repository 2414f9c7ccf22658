/*
 * Registers the condition, variable and major-choice flag with reflection. The object owns its
 * condition, which is null until one is set.
 */
#include "storydata/AnalyticFallbackObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(AnalyticFallbackObject, "BrimorData.AnalyticFallbackObject", PlotloomData::GameDataObject)
{
    type.Field("fallbackCondition", &AnalyticFallbackObject::fallbackCondition);
    type.Field("fallbackVariable", &AnalyticFallbackObject::fallbackVariable);
    type.Field("isMajorChoice", &AnalyticFallbackObject::isMajorChoice);
}

}  // namespace BrimorData
