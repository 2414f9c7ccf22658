#include "timeline/KeyedProperty.h"

#include "storydata/TimelineDurationEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(KeyedProperty, "DataEditor.Keyframe.KeyedProperty", EditableDataObject)
{
    type.Abstract();
    type.Property("property", &KeyedProperty::property, &KeyedProperty::SetProperty);
    type.Field("m_propIndex", &KeyedProperty::m_propIndex);
    type.Property("ownerEvent", &KeyedProperty::ownerEvent, &KeyedProperty::SetOwnerEvent);
}

// Both setters only store for now; what they resolve comes with the keyed properties.
void KeyedProperty::SetProperty(std::string name)
{
    m_propertyName = std::move(name);
}

void KeyedProperty::SetOwnerEvent(TimelineDurationEvent* event)
{
    m_ownerEvent = event;
}

}  // namespace DataEditor::Keyframe
