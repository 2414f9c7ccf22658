#include "timeline/FloatKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(FloatKeys, "DataEditor.Keyframe.FloatKeys", KeyedProperty)
{
    type.Field("fVal", &FloatKeys::fVal);
}

}  // namespace DataEditor::Keyframe
