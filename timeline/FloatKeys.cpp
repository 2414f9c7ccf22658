/*
 * Samples a single curve at the given time, multiplies by the scalar and returns a plain float or
 * the same number in a Value.
 */
#include "timeline/FloatKeys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(FloatKeys, "DataEditor.Keyframe.FloatKeys", KeyedProperty)
{
    type.Field("fVal", &FloatKeys::fVal);
}

float FloatKeys::GetFloatFrame(float time, float scalar)
{
    // A curve value of 1.5 with scalar 2 gives 3.
    return EvaluateCurve(fVal.get(), time) * scalar;
}

QuorvEngine::Value FloatKeys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetFloatFrame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> FloatKeys::CreateBuilder() const
{
    return std::make_unique<FloatKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
