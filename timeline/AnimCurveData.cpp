#include "timeline/AnimCurveData.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(AnimCurveData, "DataEditor.AnimCurveData", QuorvEngine::Reflected)
{
    type.Field("xScale", &AnimCurveData::xScale);
    type.Property("yScale", &AnimCurveData::yScale, &AnimCurveData::SetYScale);
    type.Field("yAdd", &AnimCurveData::yAdd);
    type.Array("fCoeff", &AnimCurveData::fCoeff);
    type.Array("fx1", &AnimCurveData::fx1);
}

// Only stores for now; the setter's range rule comes with the curve evaluation.
void AnimCurveData::SetYScale(float scale)
{
    m_yScale = scale;
}

}  // namespace DataEditor
