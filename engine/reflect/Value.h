#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {

class Reflected;
class Object;
struct ObjectLink;
struct TypeInfo;
template <class T>
class Ref;

// The kinds a Value can hold. The order is the order of the alternatives inside Value.
enum class ValueKind : uint8_t
{
    kNone,
    kBool,
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kFloat,
    kDouble,
    kChar,
    kString,
    kVector2,
    kVector3,
    kVector4,
    kQuaternion,
    kColor,
    kColor32,
    kRect,
    kBounds,
    kMatrix4x4,
    kEnum,          // an enumeration value: its type and its number
    kRecord,        // a value record of a registered type other than the engine's maths types
    kObject,        // a non-owning pointer to a data object (or any Reflected)
    kOwnedObject,   // an object the value owns until a member of owning type takes it
    kEngineObject,  // a weak handle to an engine object, like Ref<Object>
    kList,          // a list of values
    kTable,         // key-value pairs in insertion order
};

class Value;

struct EnumValue
{
    const TypeInfo* type = nullptr;
    int64_t value = 0;
};

// A value record of a game type, boxed: the type says how to copy it and what fields it has.
struct RecordValue
{
    const TypeInfo* type = nullptr;
    std::shared_ptr<void> data;
};

// An object handed over inside a Value (a freshly read child, say). The first owning member that is set
// from it takes the object out; until then the box deletes it with the last copy of the Value.
struct OwnedBox
{
    std::unique_ptr<Reflected> object;
};

struct EngineHandle
{
    std::shared_ptr<ObjectLink> link;
};

using ValueList = std::vector<Value>;

class ValueTable;

// One loosely typed value: what the name-based setters take, what members give back and what the
// serialisers carry between text and objects. Numbers keep their exact kind; the conversion to a
// declared type (Conversion.h) decides what fits.
//
// Lists, tables and boxed records are shared between copies of a Value (copying a Value is cheap and
// never copies a collection); MutableList and MutableRecordData unshare first.
class Value
{
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_data(std::in_place_index<size_t(ValueKind::kBool)>, v) {}
    Value(int8_t v) : m_data(std::in_place_index<size_t(ValueKind::kInt8)>, v) {}
    Value(uint8_t v) : m_data(std::in_place_index<size_t(ValueKind::kUInt8)>, v) {}
    Value(int16_t v) : m_data(std::in_place_index<size_t(ValueKind::kInt16)>, v) {}
    Value(uint16_t v) : m_data(std::in_place_index<size_t(ValueKind::kUInt16)>, v) {}
    Value(int32_t v) : m_data(std::in_place_index<size_t(ValueKind::kInt32)>, v) {}
    Value(uint32_t v) : m_data(std::in_place_index<size_t(ValueKind::kUInt32)>, v) {}
    Value(int64_t v) : m_data(std::in_place_index<size_t(ValueKind::kInt64)>, v) {}
    Value(uint64_t v) : m_data(std::in_place_index<size_t(ValueKind::kUInt64)>, v) {}
    Value(float v) : m_data(std::in_place_index<size_t(ValueKind::kFloat)>, v) {}
    Value(double v) : m_data(std::in_place_index<size_t(ValueKind::kDouble)>, v) {}
    Value(char16_t v) : m_data(std::in_place_index<size_t(ValueKind::kChar)>, v) {}
    Value(std::string v) : m_data(std::in_place_index<size_t(ValueKind::kString)>, std::move(v)) {}
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v)) {}
    Value(Vector2 v) : m_data(std::in_place_index<size_t(ValueKind::kVector2)>, v) {}
    Value(Vector3 v) : m_data(std::in_place_index<size_t(ValueKind::kVector3)>, v) {}
    Value(Vector4 v) : m_data(std::in_place_index<size_t(ValueKind::kVector4)>, v) {}
    Value(Quaternion v) : m_data(std::in_place_index<size_t(ValueKind::kQuaternion)>, v) {}
    Value(Color v) : m_data(std::in_place_index<size_t(ValueKind::kColor)>, v) {}
    Value(Color32 v) : m_data(std::in_place_index<size_t(ValueKind::kColor32)>, v) {}
    Value(Rect v) : m_data(std::in_place_index<size_t(ValueKind::kRect)>, v) {}
    Value(Bounds v) : m_data(std::in_place_index<size_t(ValueKind::kBounds)>, v) {}
    Value(Matrix4x4 v) : m_data(std::in_place_index<size_t(ValueKind::kMatrix4x4)>, v) {}
    Value(EnumValue v) : m_data(std::in_place_index<size_t(ValueKind::kEnum)>, v) {}
    Value(RecordValue v) : m_data(std::in_place_index<size_t(ValueKind::kRecord)>, std::move(v)) {}
    // A data object (or any registered object) by plain pointer; null gives none.
    Value(Reflected* object);
    // An engine object by weak handle.
    template <class T>
    Value(const Ref<T>& ref) : Value(FromEngineObject(ref.get()))
    {
    }
    Value(ValueList list);
    Value(ValueTable table);

    static Value FromEngineObject(Object* object);
    static Value FromOwned(std::unique_ptr<Reflected> object);
    static Value Enum(const TypeInfo& type, int64_t value) { return Value(EnumValue{&type, value}); }
    // A default-constructed record of a registered record type (the maths types come out as themselves).
    static Value DefaultRecord(const TypeInfo& type);

    ValueKind kind() const { return static_cast<ValueKind>(m_data.index()); }
    bool IsNone() const { return kind() == ValueKind::kNone; }
    bool IsBool() const { return kind() == ValueKind::kBool; }
    bool IsInteger() const { return kind() >= ValueKind::kInt8 && kind() <= ValueKind::kUInt64; }
    bool IsReal() const { return kind() == ValueKind::kFloat || kind() == ValueKind::kDouble; }
    bool IsNumber() const { return IsInteger() || IsReal(); }
    bool IsString() const { return kind() == ValueKind::kString; }
    bool IsEnum() const { return kind() == ValueKind::kEnum; }
    // True for the maths types and for boxed records.
    bool IsRecord() const
    {
        return (kind() >= ValueKind::kVector2 && kind() <= ValueKind::kMatrix4x4) || kind() == ValueKind::kRecord;
    }
    // True for plain, owned and engine objects, and for none (a null object).
    bool IsObjectOrNone() const
    {
        return IsNone() || kind() == ValueKind::kObject || kind() == ValueKind::kOwnedObject ||
               kind() == ValueKind::kEngineObject;
    }
    bool IsList() const { return kind() == ValueKind::kList; }
    bool IsTable() const { return kind() == ValueKind::kTable; }

    // The held value when it is exactly of type T, else null.
    template <class T>
    const T* TryGet() const
    {
        return std::get_if<T>(&m_data);
    }

    bool AsBool() const { return IsBool() && std::get<bool>(m_data); }
    const std::string& AsString() const;  // empty text unless a text value
    const EnumValue* AsEnum() const { return TryGet<EnumValue>(); }
    // Exact numbers as double / int64 (for the integer kinds; reals and others give false).
    bool GetDouble(double& out) const;
    bool GetInt64(int64_t& out) const;
    bool GetUInt64(uint64_t& out) const;

    // The object for plain, owned and engine objects (null for a destroyed engine object or none).
    Reflected* AsObject() const;
    // An engine handle (null unless an engine object or a plain pointer to one).
    Ref<Object> AsEngineObject() const;
    // Takes an owned object out of its box; null when this is no owned object or it was taken before.
    std::unique_ptr<Reflected> TakeOwned() const;

    const ValueList* AsList() const;
    ValueList* MutableList();
    const ValueTable* AsTable() const;
    ValueTable* MutableTable();

    // Records: the type (QuorvEngine.Vector3 for a Vector3), and the address of the record itself, so its
    // fields can be read and written through the type's members.
    const TypeInfo* RecordType() const;
    const void* RecordData() const;
    void* MutableRecordData();

    // The registered type of an enumeration, record or object value; null for the rest.
    const TypeInfo* Type() const;
    // Name of the value's type in the data formats' terms: "Double", "String", "Vector3", a class's
    // name; empty for none.
    std::string TypeName() const;
    // Text form: numbers in the invariant culture (shortest form that reads back the same), "True" or
    // "False", an enumeration's name, a character as UTF-8, a type's full name for records and objects.
    std::string ToText() const;

    // Same kind and same contents; objects compare by identity, lists and tables element by element.
    bool operator==(const Value& other) const;

private:
    void* RecordAddress();

    using Data = std::variant<std::monostate, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                              uint64_t, float, double, char16_t, std::string, Vector2, Vector3, Vector4, Quaternion,
                              Color, Color32, Rect, Bounds, Matrix4x4, EnumValue, RecordValue, Reflected*,
                              std::shared_ptr<OwnedBox>, EngineHandle, std::shared_ptr<ValueList>,
                              std::shared_ptr<ValueTable>>;
    Data m_data;
};

// Key-value pairs in insertion order, as read from a JSON object (keys are text there) or taken from a
// dictionary member (keys of any kind). Setting a key that is present replaces its value in place.
class ValueTable
{
public:
    using Entry = std::pair<Value, Value>;

    const std::vector<Entry>& entries() const { return m_entries; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    const Value* Find(const Value& key) const;
    const Value* Find(std::string_view key) const;
    void Set(Value key, Value value);

private:
    std::vector<Entry> m_entries;
};

// "None", "Bool", "Int32", ... for messages.
const char* ValueKindName(ValueKind kind);

}  // namespace QuorvEngine
