#include "storydata/ModeObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ModeObject, "DataEditor.ModeObject", SceneObject)
{
    type.Field("timelineEventsPerSceneObject", &ModeObject::timelineEventsPerSceneObject);
}

ModeObject::ModeObject() = default;
ModeObject::~ModeObject() = default;

}  // namespace DataEditor
