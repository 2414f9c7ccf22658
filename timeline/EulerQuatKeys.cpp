#include "timeline/EulerQuatKeys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(EulerQuatKeys, "DataEditor.Keyframe.EulerQuatKeys", KeyedProperty)
{
    type.Field("x", &EulerQuatKeys::x);
    type.Field("y", &EulerQuatKeys::y);
    type.Field("z", &EulerQuatKeys::z);
}

}  // namespace DataEditor::Keyframe
