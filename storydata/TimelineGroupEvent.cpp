/*
 * Registers the type, adding no fields to those of its base.
 */
#include "storydata/TimelineGroupEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(TimelineGroupEvent, "DataEditor.TimelineGroupEvent", DataEditor::TimelineDurationEvent)
{
}

}  // namespace DataEditor
