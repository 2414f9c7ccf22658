#include "storydata/LightShowStateMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(LightShowStateMarker, "BrimorData.TimelineEvents.LightShowStateMarker", DataEditor::MarkerEvent)
{
    type.Field("song", &LightShowStateMarker::song);
    type.Field("m_loop", &LightShowStateMarker::m_loop);
}

}  // namespace BrimorData::TimelineEvents
