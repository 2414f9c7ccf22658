#include "storydata/InterruptEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(InterruptEvent, "BrimorData.TimelineEvents.InterruptEvent", DataEditor::MarkerEvent)
{
}

}  // namespace BrimorData::TimelineEvents
