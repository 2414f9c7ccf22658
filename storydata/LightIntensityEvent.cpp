/*
 * Passes one factor to the shared light-intensity component when the span starts, when its time
 * changes and when the setting is announced. The base class acts first in each case, and without a
 * component nothing happens.
 */
#include "storydata/LightIntensityEvent.h"

#include "effects/LightIntensityComponent.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/pbl/ProtoAttributes.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LightIntensityEvent, "PlotloomData.LightIntensityEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("m_intensity", &LightIntensityEvent::m_intensity);
    // Both names reach the same member, so there is one value and not two to keep equal.
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("intensity", &LightIntensityEvent::m_intensity), "m_intensity");
}

void LightIntensityEvent::AdjustIntensity() const
{
    if (LightIntensityComponent* component = LightIntensityComponent::s_instance)
        component->AdjustIntensity(m_intensity);
}

void LightIntensityEvent::Started()
{
    DataEditor::TimelineDurationEvent::Started();
    AdjustIntensity();
}

void LightIntensityEvent::TimeChanged(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChanged(info);
    AdjustIntensity();
}

void LightIntensityEvent::PropertyChanged(const std::string& propertyName)
{
    DataEditor::TimelineDurationEvent::PropertyChanged(propertyName);
    if (propertyName == "intensity")
        AdjustIntensity();
}

}  // namespace PlotloomData
