#include "timeline/IntKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(IntKeys, "DataEditor.Keyframe.IntKeys", KeyedProperty)
{
    type.Field("fVal", &IntKeys::fVal);
}

}  // namespace DataEditor::Keyframe
