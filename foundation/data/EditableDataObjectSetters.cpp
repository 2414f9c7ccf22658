// The name-based setters of data objects: a member set by its name from a loosely typed value (text,
// reals and flags as decoded from JSON, decoded lists, objects, none), as the authoring viewer sends
// edits and keyed-property evaluation writes animated values every frame. Member lookups go through the
// registry's by-name tables (one probe, hit or miss), and callers that hold the descriptor pass it in.

#include <exception>

#include "engine/platform/Debug.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/Helpers.h"
#include "foundation/data/InvalidOperationException.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/json/JsonFormReader.h"
#include "foundation/json/JsonNodes.h"
#include "foundation/output/Output.h"

namespace DataEditor {

using QuorvEngine::Instance;
using QuorvEngine::MemberInfo;
using QuorvEngine::Reflected;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeInfo;
using QuorvEngine::TypeRef;
using QuorvEngine::Value;
using Output = CommonTools::Output;

namespace {

// A failed step inside a setter: what kind of failure, and why. It never leaves this file; the setters
// turn it into their logged InvalidOperationException.
struct SetterFailure
{
    const char* kind;
    std::string message;
};

void SetOrFail(const MemberInfo& member, Instance instance, const Value& value)
{
    std::string error;
    if (!member.Set(instance, value, &error))
        throw SetterFailure{"conversion", error};
}

void ZeroOrFail(const MemberInfo& member, Instance instance)
{
    std::string error;
    if (!member.SetZero(instance, &error))
        throw SetterFailure{"conversion", error};
}

void SetElementOrFail(const MemberInfo& member, Instance instance, int32_t index, const Value& value)
{
    const int32_t count = member.Count(instance);
    if (index < 0 || index >= count)
        throw SetterFailure{"index", "index " + std::to_string(index) + " is outside the " + std::to_string(count < 0 ? 0 : count) +
                                         " elements of " + member.name()};
    std::string error;
    if (!member.SetElement(instance, index, value, &error))
        throw SetterFailure{"conversion", error};
}

Value EnumOrFail(const TypeInfo& type, const Value& value)
{
    int64_t number = 0;
    std::string error;
    if (!type.ParseEnum(value.ToText(), number, &error))
        throw SetterFailure{"enumeration name", error};
    return Value::Enum(type, number);
}

float RealOrFail(const Value& value)
{
    double real = 0;
    if (!QuorvEngine::ParseDouble(value.ToText(), real))
        throw SetterFailure{"conversion", "\"" + value.ToText() + "\" is not a number"};
    return static_cast<float>(real);
}

Value RegisteredObject(const std::string& id)
{
    return Value(static_cast<Reflected*>(EditableDataObjectManager::GetRegisteredObject(id)));
}

// Step 3 of the setters: one element of the collection the member holds. False when the member holds
// none (nothing changes, and no notice is sent).
bool SetOneElement(const MemberInfo& member, Instance instance, const Value& value, int32_t index)
{
    const TypeRef& type = member.type();
    if (type.code == TypeCode::kArray && type.element->code == TypeCode::kFloat)
    {
        SetElementOrFail(member, instance, index, Value(RealOrFail(value)));
        return true;
    }
    if (type.code == TypeCode::kList || type.code == TypeCode::kArray)
    {
        // Animated reals arrive as doubles; collections of reals hold 32-bit ones.
        Value element = value.TryGet<double>() != nullptr ? Value(RealOrFail(value)) : value;
        SetElementOrFail(member, instance, index, element);
        return true;
    }
    return false;
}

// Runs one setter's body; a failure is logged by kind and raised as InvalidOperationException.
template <class Body>
void Guarded(EditableDataObject& object, const std::string& propertyName, const char* setter, Body&& body)
{
    const char* kind = nullptr;
    std::string message;
    try
    {
        body();
        return;
    }
    catch (const SetterFailure& failure)
    {
        kind = failure.kind;
        message = failure.message;
    }
    catch (const std::exception& failure)
    {
        kind = "exception";
        message = failure.what();
    }
    Output::ErrorMsg("EditableDataObject." + std::string(setter) + ": " + kind + " failure: " + message);
    throw InvalidOperationException("EditableDataObject.SetAttribute - object: " + object.nodeName + " - property: " +
                                    propertyName + " - error: " + message + "\n   at DataEditor.EditableDataObject." +
                                    setter);
}

// A descriptor handed in by a caller must belong to this object's class, or it would write into the
// wrong kind of object.
const MemberInfo* CheckedMember(const EditableDataObject& object, const std::string& propertyName,
                                const MemberInfo* member)
{
    if (member == nullptr)
        return EditableDataObject::GetPropertyInfo(object.GetType(), propertyName);
    if (!object.GetType().IsA(member->declaringType()))
        throw SetterFailure{"conversion", "the member " + member->declaringType().fullName + "." + member->name() +
                                              " does not belong to " + object.GetType().fullName};
    return member;
}

}  // namespace

const MemberInfo* EditableDataObject::GetPropertyInfo(const TypeInfo& type, std::string_view name)
{
    return type.FindMember(name);
}

void EditableDataObject::SetAttribute(const std::string& propertyName, const Value& value, int32_t index)
{
    const MemberInfo* member = GetPropertyInfo(GetType(), propertyName);
    if (member == nullptr)
        return;
    Guarded(*this, propertyName, "SetAttribute", [&] {
        const TypeRef& type = member->type();
        Instance self(*this);
        if (index != -1)
        {
            if (!SetOneElement(*member, self, value, index))
                return;
        }
        else if (value.IsString() && Helpers::HasAttribute<EditPointer>(*member))
            SetOrFail(*member, self, RegisteredObject(value.AsString()));  // none when not registered; no fix-up
        else if (type.code == TypeCode::kEnum)
            SetOrFail(*member, self, EnumOrFail(*type.type(), value));
        else if (type.code == TypeCode::kArray && value.IsList())
            SetOrFail(*member, self, value);  // element by element, by the general conversion
        else if (type.code == TypeCode::kList && value.IsList())
        {
            JsonForm::Reader<JsonForm::ValueNode> reader;
            JsonForm::ValueNode list(value);
            reader.FillList(*this, *member, &list, m_owningProject);
        }
        else if (type.code == TypeCode::kList && value.IsNone())
            ZeroOrFail(*member, self);
        else if (type.code == TypeCode::kList && value.IsReal())
            QuorvEngine::Debug::Log("got a single float instead of the list we were expecting");
        else if (value.IsNone())
            ZeroOrFail(*member, self);
        else
            SetOrFail(*member, self, value);  // an object of the class stays itself; the rest converts
        PropertyChanged(propertyName);
    });
}

void EditableDataObject::SetAttributeKeyed(const std::string& propertyName, const Value& value)
{
    const MemberInfo* member = GetPropertyInfo(GetType(), propertyName);
    if (member == nullptr)
        return;
    Guarded(*this, propertyName, "SetAttributeKeyed", [&] {
        if (value.IsNone())
            ZeroOrFail(*member, Instance(*this));
        else
            SetOrFail(*member, Instance(*this), value);
        PropertyChanged(propertyName);
    });
}

void EditableDataObject::SetSimpleAttribute(const std::string& propertyName, const MemberInfo* member, const Value& value,
                                            int32_t index)
{
    Guarded(*this, propertyName, "SetSimpleAttribute", [&] {
        const MemberInfo* target = CheckedMember(*this, propertyName, member);
        if (target == nullptr)
            return;
        Instance self(*this);
        if (index != -1)
        {
            if (!SetOneElement(*target, self, value, index))
                return;
        }
        else if (target->type().code == TypeCode::kEnum && !value.IsNone())
            SetOrFail(*target, self, EnumOrFail(*target->type().type(), value));
        else if (value.IsNone())
            ZeroOrFail(*target, self);
        else
            SetOrFail(*target, self, value);
        PropertyChanged(propertyName);
    });
}

void EditableDataObject::SetSimpleAttributeKeyed(const std::string& propertyName, const MemberInfo* member,
                                                 const Value& value)
{
    Guarded(*this, propertyName, "SetSimpleAttributeKeyed", [&] {
        const MemberInfo* target = CheckedMember(*this, propertyName, member);
        if (target == nullptr)
            return;
        if (value.IsNone())
            ZeroOrFail(*target, Instance(*this));
        else
            SetOrFail(*target, Instance(*this), value);
        PropertyChanged(propertyName);
    });
}

void EditableDataObject::SetAttribute(const std::string& propertyName, const std::string& componentName,
                                      const Value& value, int32_t index)
{
    const MemberInfo* member = GetPropertyInfo(GetType(), propertyName);
    if (member == nullptr)
        return;
    // This form handles no failure itself: whatever goes wrong reaches the caller as raised.
    try
    {
        Value component = member->Get(Instance(*this));
        Reflected* object = component.AsObject();
        const TypeInfo* componentType = object != nullptr ? &object->GetType() : component.RecordType();
        if (componentType == nullptr)
            throw SetterFailure{"conversion", propertyName + " holds no object"};
        const MemberInfo* inner = GetPropertyInfo(*componentType, componentName);
        if (inner == nullptr)
            return;
        // A record is a value: its field is set on a copy, which then goes back into the member.
        Instance instance = object != nullptr ? Instance(*object) : Instance::Record(component.MutableRecordData());
        if (index != -1)
            SetElementOrFail(*inner, instance, index, value);
        else if (value.IsString() && Helpers::HasAttribute<EditPointer>(*inner))
            SetOrFail(*inner, instance, RegisteredObject(value.AsString()));
        else if (inner->type().code == TypeCode::kEnum)
            SetOrFail(*inner, instance, EnumOrFail(*inner->type().type(), value));
        else
            SetOrFail(*inner, instance, value);
        if (object == nullptr)
            SetOrFail(*member, Instance(*this), component);
    }
    catch (const SetterFailure& failure)
    {
        throw InvalidOperationException(failure.message);
    }
    PropertyChanged(propertyName);
}

void EditableDataObjectTreed::SetAttribute(const std::string& propertyName, const Value& value, int32_t index)
{
    if (propertyName != "parent")
    {
        EditableDataObject::SetAttribute(propertyName, value, index);
        return;
    }
    // The parent owns the node, so moving it hands it from one child list to the other. Where the base
    // setter will leave the member: an element index changes nothing, else the value names the node.
    EditableDataObjectTreed* target = parent;
    if (index == -1)
    {
        Reflected* named = value.IsString() ? EditableDataObjectManager::GetRegisteredObject(value.AsString())
                                            : value.AsObject();
        target = dynamic_cast<EditableDataObjectTreed*>(named);
        if (named != nullptr && target == nullptr)
        {
            EditableDataObject::SetAttribute(propertyName, value, index);  // not a tree node: raised there
            return;
        }
    }
    if (parent == nullptr && target == nullptr)
    {
        EditableDataObject::SetAttribute(propertyName, value, index);
        return;
    }
    std::string refusal;
    if (parent == nullptr)
        refusal = "it has no parent, so whoever holds it owns it; hand it over with AddChild";
    else if (target == nullptr)
        refusal = "without a new parent nothing would own it";
    for (EditableDataObjectTreed* up = target; up != nullptr && refusal.empty(); up = up->parent)
        if (up == this)
            refusal = "the new parent is the node itself or lies below it";
    if (!refusal.empty())
    {
        Output::ErrorMsg("EditableDataObjectTreed.SetAttribute: " + FullPathName() + " cannot move: " + refusal);
        return;
    }

    EditableDataObjectTreed* oldParent = parent;
    int32_t oldIndex = 0;
    while (static_cast<size_t>(oldIndex) < oldParent->m_children.size() && oldParent->m_children[oldIndex].get() != this)
        ++oldIndex;
    std::unique_ptr<EditableDataObjectTreed> self = oldParent->RemoveChild(this);
    if (self == nullptr)
    {
        EditableDataObject::SetAttribute(propertyName, value, index);  // not in its parent's list: no move
        return;
    }
    try
    {
        EditableDataObject::SetAttribute(propertyName, value, index);
    }
    catch (...)
    {
        parent = oldParent;
        oldParent->AddChild(std::move(self), oldIndex);
        throw;
    }
    EditableDataObjectTreed* newParent = parent != nullptr ? parent : oldParent;
    parent = newParent;
    newParent->AddChild(std::move(self), index);
}

}  // namespace DataEditor
