#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Color32.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Writes a value into a field of a script component on its owner's instance.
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

    const std::string& ScriptType() const { return m_scriptType; }
    void SetScriptType(std::string value) { m_scriptType = std::move(value); }
    const std::string& PropertyName() const { return m_propertyName; }
    void SetPropertyName(std::string value) { m_propertyName = std::move(value); }
    ePropertyType PropertyType() const { return m_propertyType; }
    void SetPropertyType(ePropertyType value) { m_propertyType = value; }
    float FloatValue() const { return m_floatValue; }
    void SetFloatValue(float value) { m_floatValue = value; }
    QuorvEngine::Color32 ColorValue() const { return m_colorValue; }
    void SetColorValue(QuorvEngine::Color32 value) { m_colorValue = value; }
    int32_t IntValue() const { return m_intValue; }
    void SetIntValue(int32_t value) { m_intValue = value; }

private:
    std::string m_scriptType;
    std::string m_propertyName;
    ePropertyType m_propertyType = ePropertyType::kFloat;
    float m_floatValue = 0.0f;
    QuorvEngine::Color32 m_colorValue;
    int32_t m_intValue = 0;
};

}  // namespace PlotloomData
