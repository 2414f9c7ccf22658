#include "actors/EmotionEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(EmotionEvent, "PlotloomData.EmotionEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("strength", &EmotionEvent::strength);
    type.Field("m_weights", &EmotionEvent::m_weights);
}

}  // namespace PlotloomData
