#include "storydata/SoundStateMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundStateMarker, "PlotloomData.SoundStateMarker", DataEditor::MarkerEvent)
{
    type.Field("m_state", &SoundStateMarker::m_state);
    type.Field("val", &SoundStateMarker::val);
    type.Field("m_Selector", &SoundStateMarker::m_Selector);
    type.Field("m_label", &SoundStateMarker::m_label);
}

}  // namespace PlotloomData
