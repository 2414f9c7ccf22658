#include "storydata/SonvexEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SonvexEvent, "PlotloomData.SonvexEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("m_soundReference", &SonvexEvent::m_soundReference);
    type.Field("m_soundCueSheetReference", &SonvexEvent::m_soundCueSheetReference);
    type.Field("m_sonvexName", &SonvexEvent::m_sonvexName);
    type.Property("sonvexValue", &SonvexEvent::sonvexValue, &SonvexEvent::SetSonvexValue);
}

}  // namespace PlotloomData
