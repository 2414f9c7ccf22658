#include "timeline/UintKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(UintKeys, "DataEditor.Keyframe.UintKeys", KeyedProperty)
{
    type.Field("fVal", &UintKeys::fVal);
}

}  // namespace DataEditor::Keyframe
