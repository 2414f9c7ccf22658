#pragma once

#include "foundation/data/EditableDataObject.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflect/Value.h"

namespace DataEditor {
class TimelineDurationEvent;
}

namespace DataEditor::Keyframe {

// An authored animation of one property over the span of a duration event. Here are its stored
// members; the name resolution, the frame evaluation and the builders join it with the keyed
// properties.
class KeyedProperty : public EditableDataObject
{
    QUORV_TYPE(KeyedProperty, EditableDataObject)

public:
    // The name of the animated property on the target.
    const std::string& property() const { return m_propertyName; }
    void SetProperty(std::string name);
    // The duration event whose span this key animates; a reference.
    TimelineDurationEvent* ownerEvent() const { return m_ownerEvent; }
    void SetOwnerEvent(TimelineDurationEvent* event);

    // Element index for an indexed target.
    int32_t m_propIndex = -1;
    std::string m_propertyName;
    TimelineDurationEvent* m_ownerEvent = nullptr;
    // A value the authoring tool set by hand; while present, the getters answer it instead of the curve.
    std::optional<QuorvEngine::Value> m_tempOverrideValue;
};

}  // namespace DataEditor::Keyframe
