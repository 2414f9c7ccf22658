#include "storydata/SoundStopMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundStopMarker, "PlotloomData.SoundStopMarker", DataEditor::MarkerEvent)
{
    type.Field("m_CueName", &SoundStopMarker::m_CueName);
    type.Field("m_fade", &SoundStopMarker::m_fade);
}

}  // namespace PlotloomData
