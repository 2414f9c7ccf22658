#include "storydata/TimelineEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(TimelineEvent, "DataEditor.TimelineEvent", EditableDataObject) {}

}  // namespace DataEditor
