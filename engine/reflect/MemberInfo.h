#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/reflect/Marking.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

class Reflected;
class GraphCopy;
struct TypeInfo;

// What a member reads from: a registered object, or a value record given by address (the fields of a
// Vector3 or of a game's plain struct). Made implicitly from any registered object.
struct ConstInstance
{
    const void* ptr = nullptr;
    ConstInstance(const Reflected& object) : ptr(&object) {}
    static ConstInstance Record(const void* record) { return ConstInstance(record, 0); }

private:
    ConstInstance(const void* record, int) : ptr(record) {}
};

struct Instance
{
    void* ptr = nullptr;
    Instance(Reflected& object) : ptr(&object) {}
    static Instance Record(void* record) { return Instance(record, 0); }
    operator ConstInstance() const { return ConstInstance::Record(ptr); }

private:
    Instance(void* record, int) : ptr(record) {}
};

// How a member is reached. Made by the registration helpers (TypeBuilder.h); an instance pointer is the
// object's Reflected base for classes and the record's own address for value records.
class MemberAccess
{
public:
    virtual ~MemberAccess() = default;
    virtual Value Get(const void* instance) const = 0;
    virtual bool Set(void* instance, const Value& value, std::string* error) const = 0;
    // Calls visit with the address of the member's C++ object. A property hands over a copy and, when
    // write is set and visit returns true, writes the copy back through its setter.
    virtual bool Visit(void* instance, bool write, QuorvEngine::FunctionRef<bool(void*)> visit) const = 0;
    virtual bool VisitConst(const void* instance, QuorvEngine::FunctionRef<bool(const void*)> visit) const = 0;
    // The address of the member's C++ object inside the instance when it is a plain field of it (so
    // readers may write it in place); null for properties and class-wide members.
    virtual void* FieldAddress(void*) const { return nullptr; }
    // A text property given its whole new text, straight to its setter, for readers; false (nothing
    // done) for every other member, which Visit or Set then write.
    virtual bool SetText(void*, std::string_view) const { return false; }
    // Deep copy support; see DeepCopy.h.
    virtual void CopyGraph(void* to, const void* from, GraphCopy& copy) const = 0;
    virtual void VisitOwned(const void* instance, const std::function<void(const Reflected&)>& visit) const = 0;
};

enum class MemberKind : uint8_t
{
    kField,
    kProperty,
};

// One registered member of a class or value record: its declared name and type, its markings and its
// access. Every operation reports failure by returning false (or none) and, when error is null, by an
// engine log line naming the member; with error given the text goes there instead and nothing is
// logged, for callers that report in their own words. A failed operation leaves the member as it was.
class MemberInfo
{
public:
    MemberInfo(std::string name, const TypeRef& type, MemberKind kind, bool hasSetter, bool isStatic,
               std::unique_ptr<MemberAccess> access);

    const std::string& name() const { return m_name; }
    const TypeRef& type() const { return *m_type; }
    MemberKind kind() const { return m_kind; }
    bool isField() const { return m_kind == MemberKind::kField; }
    bool isProperty() const { return m_kind == MemberKind::kProperty; }
    bool hasSetter() const { return m_hasSetter; }
    bool isStatic() const { return m_isStatic; }
    // The class (or record) whose registration declared the member; inherited members keep their base.
    const TypeInfo& declaringType() const { return *m_declaringType; }
    bool IsDeclaredOn(const TypeInfo& type) const { return m_declaringType == &type; }

    // The member's own markings, in registration order (markings are never inherited by members).
    const std::vector<Marking>& markings() const { return m_markings; }
    const Marking* FindMarking(std::string_view name) const;
    bool HasMarking(std::string_view name) const { return FindMarking(name) != nullptr; }

    // The whole member. Get gives none on a null instance. Set converts (Conversion.h); a member of
    // owning class type takes the object out of an owned Value (Value::FromOwned), a member of a
    // collection type takes a list (or table, for a dictionary) converted element by element.
    Value Get(ConstInstance instance) const;
    bool Set(Instance instance, const Value& value, std::string* error = nullptr) const;
    // The member's zero value: 0, false, empty text, a default record, none, an empty collection.
    bool SetZero(Instance instance, std::string* error = nullptr) const;

    // Collections held by the member. Count is the number of elements of a list or rank-1 array, the
    // rows of a 2-D array, the entries of a dictionary, and -1 for a member that holds no collection.
    int32_t Count(ConstInstance instance) const;
    int32_t Columns(ConstInstance instance) const;  // columns of a 2-D array, else -1
    bool GetElement(ConstInstance instance, int32_t index, Value& out, std::string* error = nullptr) const;
    bool GetElement(ConstInstance instance, int32_t row, int32_t column, Value& out,
                    std::string* error = nullptr) const;
    bool SetElement(Instance instance, int32_t index, const Value& value, std::string* error = nullptr) const;
    bool SetElement(Instance instance, int32_t row, int32_t column, const Value& value,
                    std::string* error = nullptr) const;
    bool Append(Instance instance, const Value& value, std::string* error = nullptr) const;
    // Replaces the collection by a new one: an empty list or dictionary, a rank-1 array of size elements,
    // a 2-D array of size rows by columns, every element at its zero value.
    bool CreateCollection(Instance instance, int32_t size = 0, int32_t columns = 0,
                          std::string* error = nullptr) const;
    // Dictionaries: Add fails when the key is present; keys and values convert to the declared types.
    bool DictionaryAdd(Instance instance, const Value& key, const Value& value, std::string* error = nullptr) const;
    bool DictionaryGet(ConstInstance instance, const Value& key, Value& out, std::string* error = nullptr) const;
    // Calls visit for each entry until it returns false; false when the member is not a dictionary.
    bool ForEachEntry(ConstInstance instance, const std::function<bool(const Value& key, const Value& value)>& visit) const;

    const MemberAccess& access() const { return *m_access; }

private:
    friend class MemberBuilder;
    friend struct TypeInfo;

    bool Fail(std::string text, std::string* error) const;
    template <class Op>
    bool EditCollection(Instance instance, const char* what, std::string* error, Op&& op) const;
    template <class Op>
    bool ReadCollection(ConstInstance instance, const char* what, std::string* error, Op&& op) const;

    std::string m_name;
    const TypeRef* m_type;
    MemberKind m_kind;
    bool m_hasSetter;
    bool m_isStatic;
    const TypeInfo* m_declaringType = nullptr;
    std::vector<Marking> m_markings;
    std::unique_ptr<MemberAccess> m_access;
};

}  // namespace QuorvEngine
