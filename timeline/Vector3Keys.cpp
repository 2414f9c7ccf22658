#include "timeline/Vector3Keys.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(Vector3Keys, "DataEditor.Keyframe.Vector3Keys", KeyedProperty)
{
    type.Field("x", &Vector3Keys::x);
    type.Field("y", &Vector3Keys::y);
    type.Field("z", &Vector3Keys::z);
}

}  // namespace DataEditor::Keyframe
