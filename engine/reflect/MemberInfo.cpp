/*
 * Carries out reads and writes on one registered member, whatever C++ class lies behind it. The
 * work is split in two: m_access finds the member's object inside the instance, and m_type->ops
 * reads or changes an object of that type. Calls that can report a collection error pass a lambda
 * through ReadCollection or EditCollection, which check the instance, gather the error text and
 * hand it to Fail. Static members accept a null instance throughout.
 */
#include "engine/reflect/MemberInfo.h"

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOps.h"

namespace QuorvEngine {

// Only the address of type is kept, so the TypeRef must outlive the member. The declaring type
// starts as null, which Fail allows for.
MemberInfo::MemberInfo(std::string name, const TypeRef& type, MemberKind kind, bool hasSetter, bool isStatic,
                       std::unique_ptr<MemberAccess> access)
    : m_name(std::move(name)), m_type(&type), m_kind(kind), m_hasSetter(hasSetter), m_isStatic(isStatic),
      m_access(std::move(access))
{
}

// The match is exact and case-sensitive, and the first of several equal names wins. The pointer
// goes into m_markings, so a later Mark on this member can leave it dangling.
const Marking* MemberInfo::FindMarking(std::string_view markingName) const
{
    for (const Marking& marking : m_markings)
        if (marking.name == markingName)
            return &marking;
    return nullptr;
}

bool MemberInfo::Fail(std::string text, std::string* error) const
{
    if (error != nullptr)
        *error = std::move(text);
    else
        Debug::LogError((m_declaringType ? m_declaringType->fullName : std::string("?")) + "." + m_name + ": " + text);
    return false;
}

Value MemberInfo::Get(ConstInstance instance) const
{
    if (instance.ptr == nullptr && !m_isStatic)
        return Value();
    return m_access->Get(instance.ptr);
}

bool MemberInfo::Set(Instance instance, const Value& value, std::string* error) const
{
    if (instance.ptr == nullptr && !m_isStatic)
        return Fail("no object to set the member on", error);
    // The access puts its reason here and not into error, because the final text wraps it with the
    // declared type and the value. m_hasSetter is not consulted, so a property marked
    // NonPublicSetter can still be set.
    std::string message;
    if (!m_access->Set(instance.ptr, value, &message))
        return Fail("cannot set " + m_type->Name() + " from " + value.TypeName() + " " + value.ToText() + ": " + message,
                    error);
    return true;
}

bool MemberInfo::SetZero(Instance instance, std::string* error) const
{
    if (instance.ptr == nullptr && !m_isStatic)
        return Fail("no object to set the member on", error);
    // With write set, a field is cleared in place, while a property has a copy cleared and then
    // passed to its setter.
    bool ok = m_access->Visit(instance.ptr, true, [this](void* object) {
        m_type->ops->Zero(object);
        return true;
    });
    return ok || Fail("the property has no setter", error);
}

template <class Op>
bool MemberInfo::EditCollection(Instance instance, const char* what, std::string* error, Op&& op) const
{
    if (instance.ptr == nullptr && !m_isStatic)
        return Fail(std::string(what) + ": no object", error);
    std::string message;
    // When op fails on a property, Visit returns before the setter is called and the edited copy
    // is dropped. A field is edited in place, so there op itself must leave the object unchanged
    // on failure.
    bool ok = m_access->Visit(instance.ptr, true, [&](void* object) { return op(*m_type->ops, object, &message); });
    if (!ok)
        return Fail(std::string(what) + ": " + (message.empty() ? std::string("the property has no setter") : message),
                    error);
    return true;
}

template <class Op>
bool MemberInfo::ReadCollection(ConstInstance instance, const char* what, std::string* error, Op&& op) const
{
    if (instance.ptr == nullptr && !m_isStatic)
        return Fail(std::string(what) + ": no object", error);
    std::string message;
    // For a property the object is a temporary that dies when VisitConst returns, so op must copy
    // out what it needs.
    bool ok = m_access->VisitConst(instance.ptr, [&](const void* object) { return op(*m_type->ops, object, &message); });
    return ok || Fail(std::string(what) + ": " + message, error);
}

int32_t MemberInfo::Count(ConstInstance instance) const
{
    if (!m_type->IsCollection() || (instance.ptr == nullptr && !m_isStatic))
        return -1;
    int32_t count = -1;
    m_access->VisitConst(instance.ptr, [&](const void* object) {
        count = m_type->ops->Count(object);
        return true;
    });
    return count;
}

int32_t MemberInfo::Columns(ConstInstance instance) const
{
    // A 3 by 4 array gives Count 3 and Columns 4; a list of 3 gives Count 3 and Columns -1.
    if (m_type->code != TypeCode::kArray || m_type->rank != 2 || (instance.ptr == nullptr && !m_isStatic))
        return -1;
    int32_t columns = -1;
    m_access->VisitConst(instance.ptr, [&](const void* object) {
        columns = m_type->ops->Columns(object);
        return true;
    });
    return columns;
}

bool MemberInfo::GetElement(ConstInstance instance, int32_t index, Value& out, std::string* error) const
{
    // The -1 stands for no column given, which keeps it apart from column 0.
    return GetElement(instance, index, -1, out, error);
}

bool MemberInfo::GetElement(ConstInstance instance, int32_t row, int32_t column, Value& out, std::string* error) const
{
    return ReadCollection(instance, "GetElement", error, [&](const TypeOps& ops, const void* object, std::string* message) {
        return ops.GetAt(object, row, column, out, message);
    });
}

bool MemberInfo::SetElement(Instance instance, int32_t index, const Value& value, std::string* error) const
{
    return SetElement(instance, index, -1, value, error);
}

bool MemberInfo::SetElement(Instance instance, int32_t row, int32_t column, const Value& value,
                            std::string* error) const
{
    return EditCollection(instance, "SetElement", error, [&](const TypeOps& ops, void* object, std::string* message) {
        return ops.SetAt(object, row, column, value, message);
    });
}

bool MemberInfo::Append(Instance instance, const Value& value, std::string* error) const
{
    if (m_type->code != TypeCode::kList)
        return Fail("Append: the member is no list", error);
    return EditCollection(instance, "Append", error, [&](const TypeOps& ops, void* object, std::string* message) {
        return ops.Append(object, value, message);
    });
}

bool MemberInfo::CreateCollection(Instance instance, int32_t size, int32_t columns, std::string* error) const
{
    if (!m_type->IsCollection())
        return Fail("CreateCollection: the member holds no collection", error);
    return EditCollection(instance, "CreateCollection", error, [&](const TypeOps& ops, void* object, std::string* message) {
        return ops.Reset(object, size, columns, message);
    });
}

bool MemberInfo::DictionaryAdd(Instance instance, const Value& key, const Value& value, std::string* error) const
{
    // On a property each add copies the whole dictionary and sets it back, so 100 single adds cost
    // 100 copies and 100 setter calls.
    return EditCollection(instance, "DictionaryAdd", error, [&](const TypeOps& ops, void* object, std::string* message) {
        return ops.DictAdd(object, key, value, message);
    });
}

bool MemberInfo::DictionaryGet(ConstInstance instance, const Value& key, Value& out, std::string* error) const
{
    return ReadCollection(instance, "DictionaryGet", error, [&](const TypeOps& ops, const void* object, std::string* message) {
        return ops.DictGet(object, key, out, message);
    });
}

bool MemberInfo::ForEachEntry(ConstInstance instance,
                              const std::function<bool(const Value& key, const Value& value)>& visit) const
{
    if (m_type->code != TypeCode::kDictionary || (instance.ptr == nullptr && !m_isStatic))
        return false;
    // A field hands over its live dictionary, so visit must not add or remove entries through this
    // member; a property hands over a copy.
    return m_access->VisitConst(instance.ptr, [&](const void* object) { return m_type->ops->ForEachEntry(object, visit); });
}

}  // namespace QuorvEngine
