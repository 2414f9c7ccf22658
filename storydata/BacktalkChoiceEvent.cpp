#include "storydata/BacktalkChoiceEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BacktalkChoiceEvent, "BrimorData.TimelineEvents.BacktalkChoiceEvent", DataEditor::MarkerEvent)
{
}

}  // namespace BrimorData::TimelineEvents
