#include "timeline/BoolKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(BoolKeys, "DataEditor.Keyframe.BoolKeys", KeyedProperty)
{
    type.Field("fVal", &BoolKeys::fVal);
}

}  // namespace DataEditor::Keyframe
