#include "storydata/LightIntensityEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LightIntensityEvent, "PlotloomData.LightIntensityEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("m_intensity", &LightIntensityEvent::m_intensity);
}

}  // namespace PlotloomData
