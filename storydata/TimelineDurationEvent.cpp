#include "storydata/TimelineDurationEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(TimelineDurationEvent, "DataEditor.TimelineDurationEvent", TimelineEvent) {}

}  // namespace DataEditor
