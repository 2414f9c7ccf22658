/*
 * Registers the event track type for reflection, with its list index as a field.
 */
#include "storydata/SceneObjectEventTrack.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(SceneObjectEventTrack, "DataEditor.SceneObjectEventTrack", EditableDataObject)
{
    type.Field("index", &SceneObjectEventTrack::index);
}

}  // namespace DataEditor
