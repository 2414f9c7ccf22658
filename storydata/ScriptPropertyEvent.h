#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/TimelineDurationEvent.h"

namespace QuorvEngine {
class MemberInfo;
}
namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

class LocationInstance;

// Writes a float, colour or integer into a public field of a script component, found by its type name
// on its owner's instance (for a story camera, on its location's main camera). The value is written
// as it is: a field of another type is reported and left alone.
class ScriptPropertyEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(ScriptPropertyEvent, DataEditor::TimelineDurationEvent)

public:
    // The kind of value the event writes.
    enum class ePropertyType : int32_t
    {
        kFloat = 0,
        kColor = 1,
        kInt = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(ePropertyType)

    ~ScriptPropertyEvent() override;

    const std::string& ScriptType() const { return m_scriptType; }
    void SetScriptType(std::string value);
    const std::string& PropertyName() const { return m_propertyName; }
    // Renaming to the same name keeps the resolved field and writes nothing.
    void SetPropertyName(std::string value);
    ePropertyType PropertyType() const { return m_propertyType; }
    void SetPropertyType(ePropertyType value);
    // The values write at once, so every keyed value takes effect.
    float FloatValue() const { return m_floatValue; }
    void SetFloatValue(float value);
    QuorvEngine::Color32 ColorValue() const { return m_colorValue; }
    void SetColorValue(QuorvEngine::Color32 value);
    int32_t IntValue() const { return m_intValue; }
    void SetIntValue(int32_t value);

    // Resolves the component when needed, then the field; a newly resolved field gets the value.
    void FindScriptFieldInfo();
    void FindScriptObject();
    // Writes the value of PropertyType, weighted by crossFade, into the resolved field.
    void SetScriptProperty();
    // The owner's instance or the location's camera changed: look the component up again.
    void OwnerNodeChanged();

    QuorvEngine::Component* scriptObject() const { return m_scriptObject.get(); }
    const QuorvEngine::MemberInfo* fieldInfo() const { return m_fieldInfo; }

    void PostLoadLate() override;
    void Unload() override;

private:
    // Leaves the owner's and the location's notifications, so neither calls an unloaded event.
    void DropSubscriptions();

    const QuorvEngine::MemberInfo* m_fieldInfo = nullptr;
    QuorvEngine::Ref<QuorvEngine::Component> m_scriptObject;
    DataEditor::SceneObject* m_eventAttachedOwner = nullptr;
    // The location whose camera change is awaited.
    LocationInstance* m_cameraLocation = nullptr;
    bool m_forceFindScript = false;
    std::string m_scriptType;
    std::string m_propertyName;
    ePropertyType m_propertyType = ePropertyType::kFloat;
    float m_floatValue = 0.0f;
    QuorvEngine::Color32 m_colorValue;
    int32_t m_intValue = 0;
    std::vector<LocationInstance*> m_locationsTempList;
};

}  // namespace PlotloomData
