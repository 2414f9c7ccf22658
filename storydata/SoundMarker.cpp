#include "storydata/SoundMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundMarker, "PlotloomData.SoundMarker", DataEditor::MarkerEvent)
{
    type.Field("volume", &SoundMarker::volume);
    type.Field("pitch", &SoundMarker::pitch);
    type.Field("loop", &SoundMarker::loop);
    type.Field("m_sheetName", &SoundMarker::m_sheetName);
    type.Field("m_cueName", &SoundMarker::m_cueName);
    type.Field("m_is3D", &SoundMarker::m_is3D);
    type.Field("m_isExempt", &SoundMarker::m_isExempt);
    type.Field("m_Selector", &SoundMarker::m_Selector);
    type.Field("m_label", &SoundMarker::m_label);
}

}  // namespace PlotloomData
