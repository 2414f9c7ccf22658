/*
 * Reads a flag from a numeric curve; GetFrame wraps the answer of GetBoolFrame, so both share one
 * threshold.
 */
#include "timeline/BoolKeys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(BoolKeys, "DataEditor.Keyframe.BoolKeys", KeyedProperty)
{
    type.Field("fVal", &BoolKeys::fVal);
}

// True above 0.9 (0.9 itself is false); the scalar plays no part.
bool BoolKeys::GetBoolFrame(float time, float /*scalar*/)
{
    // On a curve rising from 0 to 1 the flag turns true only near the top: 0.85 is still false.
    return EvaluateCurve(fVal.get(), time) > 0.9f;
}

QuorvEngine::Value BoolKeys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetBoolFrame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> BoolKeys::CreateBuilder() const
{
    return std::make_unique<BoolKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
