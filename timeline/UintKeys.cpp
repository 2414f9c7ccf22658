#include "timeline/UintKeys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(UintKeys, "DataEditor.Keyframe.UintKeys", KeyedProperty)
{
    type.Field("fVal", &UintKeys::fVal);
}

// Truncated toward zero as a signed integer whose low 32 bits are kept, so -1.5 gives 4294967295.
uint32_t UintKeys::GetUIntFrame(float time, float scalar)
{
    return static_cast<uint32_t>(Truncate(EvaluateCurve(fVal.get(), time) * scalar));
}

QuorvEngine::Value UintKeys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetUIntFrame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> UintKeys::CreateBuilder() const
{
    return std::make_unique<UintKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
