#include "storydata/LightIntensityEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/pbl/ProtoAttributes.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LightIntensityEvent, "PlotloomData.LightIntensityEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("m_intensity", &LightIntensityEvent::m_intensity);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("intensity", &LightIntensityEvent::m_intensity), "m_intensity");
}

}  // namespace PlotloomData
