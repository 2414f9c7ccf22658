/*
 * Samples the translation and facing curves of a clip and combines them into position and rotation
 * vectors.
 */
#include "timeline/RootMotionData.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/AnimCurveData.h"

namespace EngineData {

using QuorvEngine::Vector3;

// Defined here because the header only forward-declares AnimCurveData, and destroying a unique_ptr
// needs the complete type.
RootMotionData::RootMotionData() = default;
RootMotionData::~RootMotionData() = default;

QUORV_REGISTER_TYPE(RootMotionData, "EngineData.RootMotionData", QuorvEngine::Reflected)
{
    type.Field("transX", &RootMotionData::transX);
    type.Field("transY", &RootMotionData::transY);
    type.Field("transZ", &RootMotionData::transZ);
    type.Field("facing", &RootMotionData::facing);
}

namespace {

float At(DataEditor::AnimCurveData* curve, float t)
{
    return curve != nullptr ? curve->EvaluateCurve(t) : 0.0f;
}

float AtLastEntry(DataEditor::AnimCurveData* curve)
{
    // Five entries are read at 4.0. The size becomes a float before the subtraction, so an empty
    // curve is read at -1 rather than at a wrapped, huge index.
    return curve != nullptr ? curve->EvaluateCurve(static_cast<float>(curve->fx1.size()) - 1.0f) : 0.0f;
}

}  // namespace

Vector3 RootMotionData::GetPositionAtTime(float t)
{
    return ToQuorvScale(Vector3(At(transX.get(), t), At(transY.get(), t), At(transZ.get(), t)));
}

Vector3 RootMotionData::GetLastPosition()
{
    return ToQuorvScale(Vector3(AtLastEntry(transX.get()), AtLastEntry(transY.get()), AtLastEntry(transZ.get())));
}

Vector3 RootMotionData::GetRotationAtTime(float t)
{
    // Not passed through ToQuorvScale, since an angle has no length unit to convert.
    return Vector3(0.0f, At(facing.get(), t), 0.0f);
}

Vector3 RootMotionData::GetLastRotation()
{
    return Vector3(0.0f, AtLastEntry(facing.get()), 0.0f);
}

}  // namespace EngineData
