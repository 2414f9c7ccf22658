#include "storydata/CustomizationUIEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(CustomizationUIEvent, "BrimorData.TimelineEvents.CustomizationUIEvent", DataEditor::MarkerEvent)
{
}

}  // namespace BrimorData::TimelineEvents
