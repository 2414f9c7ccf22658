/*
 * Samples a single curve, then cuts the scaled result to a 32-bit integer; the Value getter wraps
 * that same integer.
 */
#include "timeline/IntKeys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cstdint>

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(IntKeys, "DataEditor.Keyframe.IntKeys", KeyedProperty)
{
    type.Field("fVal", &IntKeys::fVal);
}

// Truncated toward zero, and held within the 32-bit range.
int32_t IntKeys::GetIntFrame(float time, float scalar)
{
    // Clamped in 64 bits before the cast: 3000000000 becomes 2147483647, while -2.7 is in range
    // and becomes -2.
    return static_cast<int32_t>(std::clamp<int64_t>(Truncate(EvaluateCurve(fVal.get(), time) * scalar), INT32_MIN, INT32_MAX));
}

QuorvEngine::Value IntKeys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetIntFrame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> IntKeys::CreateBuilder() const
{
    return std::make_unique<IntKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
