#include "timeline/RootMotionData.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/AnimCurveData.h"

namespace EngineData {

RootMotionData::RootMotionData() = default;
RootMotionData::~RootMotionData() = default;

QUORV_REGISTER_TYPE(RootMotionData, "EngineData.RootMotionData", QuorvEngine::Reflected)
{
    type.Field("transX", &RootMotionData::transX);
    type.Field("transY", &RootMotionData::transY);
    type.Field("transZ", &RootMotionData::transZ);
    type.Field("facing", &RootMotionData::facing);
}

}  // namespace EngineData
