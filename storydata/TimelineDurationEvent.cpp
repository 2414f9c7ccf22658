#include "storydata/TimelineDurationEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/KeyedProperty.h"

namespace DataEditor {

TimelineDurationEvent::TimelineDurationEvent() = default;
TimelineDurationEvent::~TimelineDurationEvent() = default;

QUORV_REGISTER_TYPE(TimelineDurationEvent, "DataEditor.TimelineDurationEvent", DataEditor::TimelineEvent)
{
    type.Field("duration", &TimelineDurationEvent::duration);
    type.Field("startOffset", &TimelineDurationEvent::startOffset);
    type.Field("endOffset", &TimelineDurationEvent::endOffset);
    type.Field("m_crossFade", &TimelineDurationEvent::m_crossFade);
    type.Field("keyedProperties", &TimelineDurationEvent::keyedProperties);
    type.Property("blend", &TimelineDurationEvent::blend, &TimelineDurationEvent::SetBlend);
    type.Field("m_activeOnly", &TimelineDurationEvent::m_activeOnly);
}

}  // namespace DataEditor
