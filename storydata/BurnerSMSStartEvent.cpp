#include "storydata/BurnerSMSStartEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/MonologueClip.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BurnerSMSStartEvent, "BrimorData.TimelineEvents.BurnerSMSStartEvent", DataEditor::MarkerEvent)
{
    type.Field("voClip", &BurnerSMSStartEvent::voClip);
}

}  // namespace BrimorData::TimelineEvents
