#include "storydata/SoundEventBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundEventBase, "PlotloomData.SoundEventBase", DataEditor::TimelineDurationEvent)
{
    type.Field("spatial3DBlend", &SoundEventBase::spatial3DBlend);
    type.Field("volume", &SoundEventBase::volume);
    type.Field("pitch", &SoundEventBase::pitch);
    type.Field("pan", &SoundEventBase::pan);
    type.Property("Sheet_Name", &SoundEventBase::Sheet_Name, &SoundEventBase::SetSheet_Name);
    type.Property("Cue_Name", &SoundEventBase::Cue_Name, &SoundEventBase::SetCue_Name);
    type.Field("m_sonvexName", &SoundEventBase::m_sonvexName);
    type.Property("sonvexValue", &SoundEventBase::sonvexValue, &SoundEventBase::SetSonvexValue);
}

}  // namespace PlotloomData
