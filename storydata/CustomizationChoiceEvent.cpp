#include "storydata/CustomizationChoiceEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(CustomizationChoiceEvent, "BrimorData.TimelineEvents.CustomizationChoiceEvent",
                    DataEditor::MarkerEvent)
{
}

}  // namespace BrimorData::TimelineEvents
