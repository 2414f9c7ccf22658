#include "timeline/ListKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(ListKeys, "DataEditor.Keyframe.ListKeys", KeyedProperty)
{
    type.Field("childProperties", &ListKeys::childProperties);
}

}  // namespace DataEditor::Keyframe
