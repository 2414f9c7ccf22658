#include "storydata/BacktalkTutorialEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BacktalkTutorialEvent, "BrimorData.TimelineEvents.BacktalkTutorialEvent", DataEditor::MarkerEvent)
{
    type.Field("Step", &BacktalkTutorialEvent::Step);
}

}  // namespace BrimorData::TimelineEvents
