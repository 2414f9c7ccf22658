/*
 * Drives one field of a script component from a timeline event, finding component and field by
 * name and writing through reflection. FindScriptFieldInfo is the centre: the type, name and kind
 * setters, the late load and the change notifications lead to it, and it calls FindScriptObject
 * for the component and SetScriptProperty for the write. The value setters go straight to
 * SetScriptProperty, which does nothing until both are resolved. The owner and the awaited
 * location call back through subscriptions that must be dropped before this event goes.
 */
#include "storydata/ScriptPropertyEvent.h"

#include <algorithm>

#include <fmt/format.h>

#include "camera/CameraInstance.h"
#include "engine/core/Entity.h"
#include "engine/math/Color.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeOps.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "story/Sequence.h"
#include "storydata/LocationInstance.h"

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
    // Registered through their setters rather than as plain fields, so a value set by reflection
    // also resolves the target or writes to it.
    type.Property("ScriptType", &ScriptPropertyEvent::ScriptType, &ScriptPropertyEvent::SetScriptType);
    type.Property("PropertyName", &ScriptPropertyEvent::PropertyName, &ScriptPropertyEvent::SetPropertyName);
    type.Property("PropertyType", &ScriptPropertyEvent::PropertyType, &ScriptPropertyEvent::SetPropertyType);
    type.Property("FloatValue", &ScriptPropertyEvent::FloatValue, &ScriptPropertyEvent::SetFloatValue);
    type.Property("ColorValue", &ScriptPropertyEvent::ColorValue, &ScriptPropertyEvent::SetColorValue);
    type.Property("IntValue", &ScriptPropertyEvent::IntValue, &ScriptPropertyEvent::SetIntValue);
}

namespace {

bool IsTypeNamed(const QuorvEngine::TypeInfo& type, const std::string& name)
{
    return type.fullName == name || type.name == name;
}

// Writes the value into the field only when the field is of exactly the value's type: the value is
// never converted, so an integer field does not take a float.
template <class T>
bool WriteExact(QuorvEngine::Component& component, const QuorvEngine::MemberInfo& field, const T& value,
                const char* what)
{
    // Types are compared by address, and a mismatch skips Set altogether. When the types match but
    // Set fails, the text logged is whatever Set left in error.
    const bool exact = &field.type() == &QuorvEngine::TypeRefOf<T>();
    std::string error;
    if (exact && field.Set(component, QuorvEngine::Value(value), &error))
        return true;
    if (!exact)
        error = fmt::format("A value of type {} cannot be set on the field {} of type {}.",
                            QuorvEngine::TypeRefOf<T>().FullName(), field.name(), field.type().FullName());
    CommonTools::Output::ErrorMsg(fmt::format("Error setting {} from Script Property Event.", what));
    CommonTools::Output::ErrorMsg(error);
    return false;
}

}  // namespace

ScriptPropertyEvent::~ScriptPropertyEvent() { DropSubscriptions(); }

void ScriptPropertyEvent::SetScriptType(std::string value)
{
    m_scriptType = std::move(value);
    FindScriptFieldInfo();
}

void ScriptPropertyEvent::SetPropertyName(std::string value)
{
    // Another name makes the old field wrong at once. The same name keeps it, so
    // FindScriptFieldInfo returns early without a write; an empty name drops it, leaving nothing
    // to write to.
    if (value != m_propertyName || value.empty())
        m_fieldInfo = nullptr;
    m_propertyName = std::move(value);
    FindScriptFieldInfo();
}

void ScriptPropertyEvent::SetPropertyType(ePropertyType value)
{
    m_propertyType = value;
    FindScriptFieldInfo();
}

void ScriptPropertyEvent::SetFloatValue(float value)
{
    m_floatValue = value;
    SetScriptProperty();
}

void ScriptPropertyEvent::SetColorValue(QuorvEngine::Color32 value)
{
    m_colorValue = value;
    SetScriptProperty();
}

void ScriptPropertyEvent::SetIntValue(int32_t value)
{
    m_intValue = value;
    SetScriptProperty();
}

void ScriptPropertyEvent::FindScriptObject()
{
    DataEditor::SceneObject* target = ownerAsSceneObject();
    if (target == nullptr)
        return;
    // A story camera uses the first location under its enclosing sequence, not its own instance.
    if (QuorvEngine::AsRegistered<CameraInstance>(target) != nullptr)
    {
        auto* sequence = static_cast<Sequence*>(target->GetAncestorOfBaseType(Sequence::StaticType()));
        if (sequence == nullptr)
            return;
        m_locationsTempList.clear();
        sequence->GetChildrenOfType(m_locationsTempList);
        // These early returns leave m_forceFindScript as it was, so a forced lookup stays pending
        // until one completes.
        if (m_locationsTempList.empty())
            return;
        LocationInstance* location = m_locationsTempList.front();
        QuorvEngine::Camera* camera = location->LocationMainCamera();
        if (camera == nullptr)
        {
            // Leave the location awaited before, so that at most one location subscription is held
            // and DropSubscriptions can end it through m_cameraLocation.
            if (m_cameraLocation != nullptr)
                m_cameraLocation->LocationCameraChangedEvent.Unsubscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
            location->LocationCameraChangedEvent.Subscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
            m_cameraLocation = location;
            return;
        }
        m_scriptObject = camera->entity()->GetComponent(m_scriptType);
        m_forceFindScript = false;
        return;
    }
    if (QuorvEngine::Entity* instance = target->Instance())
        m_scriptObject = instance->GetComponent(m_scriptType);
    m_forceFindScript = false;
}

void ScriptPropertyEvent::FindScriptFieldInfo()
{
    QuorvEngine::Component* held = m_scriptObject.get();
    // Look up again when no component is held, when its type no longer has the wanted name, or
    // when OwnerNodeChanged forces it, since the name alone cannot show that the instance was
    // replaced.
    if (held == nullptr || !IsTypeNamed(held->GetType(), m_scriptType) || m_forceFindScript)
    {
        FindScriptObject();
        // A field belongs to its component's type: a component of another type needs its own.
        if (m_fieldInfo != nullptr &&
            (!m_scriptObject || m_scriptObject->GetType().FindMember(m_fieldInfo->name()) != m_fieldInfo))
            m_fieldInfo = nullptr;
    }
    QuorvEngine::Component* component = m_scriptObject.get();
    if (component == nullptr || m_propertyName.empty())
        return;
    if (m_fieldInfo != nullptr && m_fieldInfo->name() == m_propertyName)
        return;
    const QuorvEngine::MemberInfo* member = component->GetType().FindMember(m_propertyName);
    // Only a settable instance field qualifies. A property, a static member or an unknown name
    // gives null, which makes SetScriptProperty do nothing.
    m_fieldInfo = member != nullptr && member->isField() && member->hasSetter() && !member->isStatic() ? member : nullptr;
    SetScriptProperty();
}

void ScriptPropertyEvent::SetScriptProperty()
{
    // Values can arrive before the target is known. They stay in their members, and
    // FindScriptFieldInfo writes the current one once the field is resolved.
    QuorvEngine::Component* component = m_scriptObject.get();
    if (component == nullptr || m_fieldInfo == nullptr)
        return;
    switch (m_propertyType)
    {
    case ePropertyType::kFloat:
        WriteExact(*component, *m_fieldInfo, m_floatValue * crossFade(), "float");
        break;
    case ePropertyType::kColor:
    {
        // Bytes become the range 0 to 1, and only alpha fades: alpha 255 at a cross-fade of 0.5
        // gives 0.5, while red, green and blue keep full strength. The clamp keeps alpha within 0
        // to 1.
        const QuorvEngine::Color colour(m_colorValue.r / 255.0f, m_colorValue.g / 255.0f, m_colorValue.b / 255.0f,
                                        m_colorValue.a / 255.0f * std::clamp(crossFade(), 0.0f, 1.0f));
        WriteExact(*component, *m_fieldInfo, colour, "color");
        break;
    }
    case ePropertyType::kInt:
        // An integer is written whole; the cross-fade does not touch it.
        WriteExact(*component, *m_fieldInfo, m_intValue, "int");
        break;
    }
}

void ScriptPropertyEvent::OwnerNodeChanged()
{
    m_forceFindScript = true;
    FindScriptFieldInfo();
}

void ScriptPropertyEvent::PostLoadLate()
{
    FindScriptFieldInfo();
    if (DataEditor::SceneObject* target = ownerAsSceneObject())
    {
        // A repeated late load must not leave a second subscription on the same or an earlier
        // owner.
        if (m_eventAttachedOwner != nullptr)
            m_eventAttachedOwner->InstanceChangedEvent.Unsubscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
        m_eventAttachedOwner = target;
        target->InstanceChangedEvent.Subscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
    }
    DataEditor::TimelineDurationEvent::PostLoadLate();
}

void ScriptPropertyEvent::Unload()
{
    DropSubscriptions();
    DataEditor::TimelineDurationEvent::Unload();
}

void ScriptPropertyEvent::DropSubscriptions()
{
    if (m_eventAttachedOwner != nullptr)
        m_eventAttachedOwner->InstanceChangedEvent.Unsubscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
    if (m_cameraLocation != nullptr)
        m_cameraLocation->LocationCameraChangedEvent.Unsubscribe(this, &ScriptPropertyEvent::OwnerNodeChanged);
    // Cleared so that the destructor, running after Unload, finds nothing left to unsubscribe.
    m_eventAttachedOwner = nullptr;
    m_cameraLocation = nullptr;
}

}  // namespace PlotloomData
