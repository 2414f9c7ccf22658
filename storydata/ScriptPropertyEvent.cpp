#include "storydata/ScriptPropertyEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(ScriptPropertyEvent::ePropertyType, "PlotloomData.ScriptPropertyEvent+ePropertyType")
{
    using E = ScriptPropertyEvent::ePropertyType;
    type
        .Add("kFloat", E::kFloat)
        .Add("kColor", E::kColor)
        .Add("kInt", E::kInt);
}

QUORV_REGISTER_TYPE(ScriptPropertyEvent, "PlotloomData.ScriptPropertyEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("ScriptType", &ScriptPropertyEvent::ScriptType, &ScriptPropertyEvent::SetScriptType);
    type.Property("PropertyName", &ScriptPropertyEvent::PropertyName, &ScriptPropertyEvent::SetPropertyName);
    type.Property("PropertyType", &ScriptPropertyEvent::PropertyType, &ScriptPropertyEvent::SetPropertyType);
    type.Property("FloatValue", &ScriptPropertyEvent::FloatValue, &ScriptPropertyEvent::SetFloatValue);
    type.Property("ColorValue", &ScriptPropertyEvent::ColorValue, &ScriptPropertyEvent::SetColorValue);
    type.Property("IntValue", &ScriptPropertyEvent::IntValue, &ScriptPropertyEvent::SetIntValue);
}

}  // namespace PlotloomData
