/*
 * Registers the marker type under TimelineEvent with no fields of its own.
 */
#include "storydata/MarkerEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(MarkerEvent, "DataEditor.MarkerEvent", DataEditor::TimelineEvent)
{
}

}  // namespace DataEditor
