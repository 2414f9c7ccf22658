/*
 * Implements a variant that can hold any reflected value, and the table type built from pairs of
 * such values. The kind of a Value selects the active alternative, and nearly every method
 * switches on it. Scalars and the built-in maths records sit inside the variant, whereas lists,
 * tables and other records sit behind shared pointers, so copying a Value is cheap and the Mutable
 * methods detach shared data before it is written. Objects come in three forms, plain pointer,
 * owned box and engine link, which AsObject brings together. Equality is strict about kind, and
 * table lookup by Value relies on it.
 */
#include "engine/reflect/Value.h"

#include "engine/core/Ref.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

namespace {
// AsString returns a reference, so its fallback must outlive the call.
const std::string s_emptyText;

// Writes one to three bytes: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC. There is no
// four-byte form, so c must not exceed 0xFFFF; ToText passes a single char16_t, which fits.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

// Stores the bare pointer, so the object must outlive the Value. Null gives the same as a default
// Value.
Value::Value(Reflected* object)
{
    if (object != nullptr)
        m_data.emplace<size_t(ValueKind::kObject)>(object);
}

// Copies of the Value share this one list until MutableList separates them.
Value::Value(ValueList list) : m_data(std::in_place_index<size_t(ValueKind::kList)>, std::make_shared<ValueList>(std::move(list))) {}

Value::Value(ValueTable table)
    : m_data(std::in_place_index<size_t(ValueKind::kTable)>, std::make_shared<ValueTable>(std::move(table)))
{
}

Value Value::FromEngineObject(Object* object)
{
    Value value;
    // Holds the object's link instead of its address; AsObject reads the link's target anew at
    // each call.
    if (object != nullptr)
        value.m_data.emplace<size_t(ValueKind::kEngineObject)>(EngineHandle{object->link()});
    return value;
}

Value Value::FromOwned(std::unique_ptr<Reflected> object)
{
    Value value;
    // The shared box around the unique_ptr keeps Value copyable while the object still has one
    // owner. All copies see the same box.
    if (object != nullptr)
        value.m_data.emplace<size_t(ValueKind::kOwnedObject)>(std::make_shared<OwnedBox>(OwnedBox{std::move(object)}));
    return value;
}

Value Value::DefaultRecord(const TypeInfo& type)
{
    // Built-in maths types are stored inline under their own kind, so they must be picked out
    // before the generic RecordValue path.
    switch (type.recordKind)
    {
    case ValueKind::kVector2: return Value(Vector2());
    case ValueKind::kVector3: return Value(Vector3());
    case ValueKind::kVector4: return Value(Vector4());
    case ValueKind::kQuaternion: return Value(Quaternion());
    case ValueKind::kColor: return Value(Color());
    case ValueKind::kColor32: return Value(Color32());
    case ValueKind::kRect: return Value(Rect());
    case ValueKind::kBounds: return Value(Bounds());
    case ValueKind::kMatrix4x4: return Value(Matrix4x4());
    default: break;
    }
    // Anything that is not a value record, or has no way to create one, gives an empty Value.
    if (type.kind != TypeKind::kValueRecord || !type.createRecord)
        return Value();
    return Value(RecordValue{&type, type.createRecord()});
}

const std::string& Value::AsString() const
{
    const std::string* text = TryGet<std::string>();
    return text != nullptr ? *text : s_emptyText;
}

// Takes any number, floating or integer; bool, char, enum and text give false and leave out
// unchanged. Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
bool Value::GetDouble(double& out) const
{
    switch (kind())
    {
    case ValueKind::kFloat: out = std::get<float>(m_data); return true;
    case ValueKind::kDouble: out = std::get<double>(m_data); return true;
    default: break;
    }
    int64_t s = 0;
    uint64_t u = 0;
    if (GetInt64(s))
        out = static_cast<double>(s);
    else if (GetUInt64(u))
        out = static_cast<double>(u);
    else
        return false;
    return true;
}

bool Value::GetInt64(int64_t& out) const
{
    switch (kind())
    {
    case ValueKind::kInt8: out = std::get<int8_t>(m_data); return true;
    case ValueKind::kUInt8: out = std::get<uint8_t>(m_data); return true;
    case ValueKind::kInt16: out = std::get<int16_t>(m_data); return true;
    case ValueKind::kUInt16: out = std::get<uint16_t>(m_data); return true;
    case ValueKind::kInt32: out = std::get<int32_t>(m_data); return true;
    case ValueKind::kUInt32: out = std::get<uint32_t>(m_data); return true;
    case ValueKind::kInt64: out = std::get<int64_t>(m_data); return true;
    case ValueKind::kUInt64:
    {
        uint64_t u = std::get<uint64_t>(m_data);
        // A value such as 9223372036854775808 does not fit, so it is refused instead of turning
        // negative.
        if (u > static_cast<uint64_t>(INT64_MAX))
            return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    default: return false;
    }
}

// Signed kinds are accepted when not negative: an Int32 of 5 gives 5, while -1 gives false and
// leaves out alone.
bool Value::GetUInt64(uint64_t& out) const
{
    if (kind() == ValueKind::kUInt64)
    {
        out = std::get<uint64_t>(m_data);
        return true;
    }
    int64_t s = 0;
    if (!GetInt64(s) || s < 0)
        return false;
    out = static_cast<uint64_t>(s);
    return true;
}

// The pointer is borrowed whichever form holds the object. It can be null even for an object kind:
// after TakeOwned has emptied the box, or when the engine link has no target.
Reflected* Value::AsObject() const
{
    switch (kind())
    {
    case ValueKind::kObject: return std::get<Reflected*>(m_data);
    case ValueKind::kOwnedObject: return std::get<std::shared_ptr<OwnedBox>>(m_data)->object.get();
    case ValueKind::kEngineObject:
    {
        const auto& link = std::get<EngineHandle>(m_data).link;
        return link ? link->target : nullptr;
    }
    default: return nullptr;
    }
}

Ref<Object> Value::AsEngineObject() const
{
    // The dynamic_cast turns a null pointer, or an object that is not an Object, into a null
    // handle.
    return Ref<Object>(dynamic_cast<Object*>(AsObject()));
}

// Moves the object out of the shared box, which is why a const method can do it. Every copy of
// this Value loses the object at once; the kind stays kOwnedObject, but AsObject and a second
// TakeOwned then return null.
std::unique_ptr<Reflected> Value::TakeOwned() const
{
    if (kind() != ValueKind::kOwnedObject)
        return nullptr;
    return std::move(std::get<std::shared_ptr<OwnedBox>>(m_data)->object);
}

const ValueList* Value::AsList() const
{
    const auto* list = TryGet<std::shared_ptr<ValueList>>();
    return list != nullptr ? list->get() : nullptr;
}

// Copy on write: if a and b share a list, a.MutableList() first gives a its own copy and b keeps
// the old one. Ask again after copying the Value, because an earlier pointer leads to the list
// both then share.
ValueList* Value::MutableList()
{
    auto* list = std::get_if<std::shared_ptr<ValueList>>(&m_data);
    if (list == nullptr)
        return nullptr;
    if (list->use_count() > 1)
        *list = std::make_shared<ValueList>(**list);
    return list->get();
}

const ValueTable* Value::AsTable() const
{
    const auto* table = TryGet<std::shared_ptr<ValueTable>>();
    return table != nullptr ? table->get() : nullptr;
}

// The same detaching as in MutableList, so a write here does not show in other Values that shared
// the table.
ValueTable* Value::MutableTable()
{
    auto* table = std::get_if<std::shared_ptr<ValueTable>>(&m_data);
    if (table == nullptr)
        return nullptr;
    if (table->use_count() > 1)
        *table = std::make_shared<ValueTable>(**table);
    return table->get();
}

// The null pointers only carry the C++ type to QuorvTypeOf. Generic records bring their type along
// in the RecordValue.
const TypeInfo* Value::RecordType() const
{
    switch (kind())
    {
    case ValueKind::kVector2: return &QuorvTypeOf(static_cast<Vector2*>(nullptr));
    case ValueKind::kVector3: return &QuorvTypeOf(static_cast<Vector3*>(nullptr));
    case ValueKind::kVector4: return &QuorvTypeOf(static_cast<Vector4*>(nullptr));
    case ValueKind::kQuaternion: return &QuorvTypeOf(static_cast<Quaternion*>(nullptr));
    case ValueKind::kColor: return &QuorvTypeOf(static_cast<Color*>(nullptr));
    case ValueKind::kColor32: return &QuorvTypeOf(static_cast<Color32*>(nullptr));
    case ValueKind::kRect: return &QuorvTypeOf(static_cast<Rect*>(nullptr));
    case ValueKind::kBounds: return &QuorvTypeOf(static_cast<Bounds*>(nullptr));
    case ValueKind::kMatrix4x4: return &QuorvTypeOf(static_cast<Matrix4x4*>(nullptr));
    case ValueKind::kRecord: return std::get<RecordValue>(m_data).type;
    default: return nullptr;
    }
}

const void* Value::RecordData() const
{
    // The cast lets both accessors share one switch; RecordAddress only looks up an address and
    // changes nothing. Reading this way does not detach shared data, so nothing may be written
    // through the result.
    return const_cast<Value*>(this)->RecordAddress();
}

void* Value::MutableRecordData()
{
    // Only generic records can share storage; the built-in ones lie inside the variant, so each
    // Value has its own. The copy needs the type's copyRecord because the data is untyped memory
    // here.
    if (auto* record = std::get_if<RecordValue>(&m_data))
        if (record->data.use_count() > 1 && record->type != nullptr && record->type->copyRecord)
            record->data = record->type->copyRecord(record->data.get());
    return RecordAddress();
}

// For built-in records the address points into this Value, so it ends with the Value or with the
// next assignment of another kind. It does not detach; writers go through MutableRecordData.
void* Value::RecordAddress()
{
    switch (kind())
    {
    case ValueKind::kVector2: return &std::get<Vector2>(m_data);
    case ValueKind::kVector3: return &std::get<Vector3>(m_data);
    case ValueKind::kVector4: return &std::get<Vector4>(m_data);
    case ValueKind::kQuaternion: return &std::get<Quaternion>(m_data);
    case ValueKind::kColor: return &std::get<Color>(m_data);
    case ValueKind::kColor32: return &std::get<Color32>(m_data);
    case ValueKind::kRect: return &std::get<Rect>(m_data);
    case ValueKind::kBounds: return &std::get<Bounds>(m_data);
    case ValueKind::kMatrix4x4: return &std::get<Matrix4x4>(m_data);
    case ValueKind::kRecord: return std::get<RecordValue>(m_data).data.get();
    default: return nullptr;
    }
}

// For objects this is the type of the object itself, not of the pointer that holds it. Scalars,
// text, lists, tables and objects that are gone give null.
const TypeInfo* Value::Type() const
{
    if (const EnumValue* e = AsEnum())
        return e->type;
    if (IsRecord())
        return RecordType();
    if (Reflected* object = AsObject())
        return &object->GetType();
    return nullptr;
}

// Uses the same short names as TypeRef::Name, so a held kFloat and a declared one both read
// "Single".
std::string Value::TypeName() const
{
    switch (kind())
    {
    case ValueKind::kNone: return std::string();
    case ValueKind::kBool: return "Boolean";
    case ValueKind::kInt8: return "SByte";
    case ValueKind::kUInt8: return "Byte";
    case ValueKind::kInt16: return "Int16";
    case ValueKind::kUInt16: return "UInt16";
    case ValueKind::kInt32: return "Int32";
    case ValueKind::kUInt32: return "UInt32";
    case ValueKind::kInt64: return "Int64";
    case ValueKind::kUInt64: return "UInt64";
    case ValueKind::kFloat: return "Single";
    case ValueKind::kDouble: return "Double";
    case ValueKind::kChar: return "Char";
    case ValueKind::kString: return "String";
    case ValueKind::kList: return "List`1";
    case ValueKind::kTable: return "Dictionary`2";
    default: break;
    }
    const TypeInfo* type = Type();
    // "Object" covers an object kind whose object is gone, or an enum without a type.
    return type != nullptr ? type->name : std::string("Object");
}

std::string Value::ToText() const
{
    switch (kind())
    {
    case ValueKind::kNone: return std::string();
    case ValueKind::kBool: return std::get<bool>(m_data) ? "True" : "False";
    case ValueKind::kFloat: return FormatFloat(std::get<float>(m_data));
    case ValueKind::kDouble: return FormatDouble(std::get<double>(m_data));
    case ValueKind::kChar:
    {
        std::string text;
        AppendUtf8(text, std::get<char16_t>(m_data));
        return text;
    }
    case ValueKind::kString: return std::get<std::string>(m_data);
    case ValueKind::kEnum:
    {
        const EnumValue& e = std::get<EnumValue>(m_data);
        // Without a type there are no names to look up, so the number itself is printed.
        return e.type != nullptr ? e.type->EnumName(e.value) : std::to_string(e.value);
    }
    case ValueKind::kList: return "System.Collections.Generic.List`1";
    case ValueKind::kTable: return "System.Collections.Generic.Dictionary`2";
    default: break;
    }
    // What remains is integers, records and objects. The signed read comes first, and the unsigned
    // one then catches kUInt64 values above INT64_MAX.
    int64_t s = 0;
    uint64_t u = 0;
    if (GetInt64(s))
        return std::to_string(s);
    if (GetUInt64(u))
        return std::to_string(u);
    const TypeInfo* type = Type();
    // Records and objects print their full type name, not their contents.
    return type != nullptr ? type->fullName : std::string();
}

bool Value::operator==(const Value& other) const
{
    // No numeric conversion takes place: an Int32 of 1 differs from an Int64 of 1, and the same
    // object held by plain pointer and by engine link differs too.
    if (kind() != other.kind())
        return false;
    switch (kind())
    {
    case ValueKind::kNone: return true;
    case ValueKind::kEnum:
        return AsEnum()->type == other.AsEnum()->type && AsEnum()->value == other.AsEnum()->value;
    case ValueKind::kObject:
    case ValueKind::kOwnedObject:
    // Objects are equal by identity, so two separate objects with the same contents are not.
    case ValueKind::kEngineObject: return AsObject() == other.AsObject();
    // Lists and tables are compared by content, so two Values need not share storage to be equal.
    case ValueKind::kList: return *AsList() == *other.AsList();
    case ValueKind::kTable: return AsTable()->entries() == other.AsTable()->entries();
    default: break;
    }
    if (IsRecord())
    {
        // Field by field, exactly (the maths types' own == may be approximate).
        const TypeInfo* type = RecordType();
        if (type != other.RecordType())
            return false;
        // Each field comes back as a Value and goes through this operator again, so nested records
        // are compared just as exactly.
        for (const MemberInfo* field : type->Members())
            if (!(field->Get(ConstInstance::Record(RecordData())) == field->Get(ConstInstance::Record(other.RecordData()))))
                return false;
        return true;
    }
    return std::visit(
        [&other](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            // Equal kinds mean that other holds the same alternative, so std::get does not throw.
            // The if constexpr keeps the comparison from being compiled for alternatives that were
            // dealt with above.
            if constexpr (std::is_arithmetic_v<Held> || std::is_same_v<Held, std::string>)
                return held == std::get<Held>(other.m_data);
            else
                return false;
        },
        m_data);
}

// A linear search under the strict equality above: a table keyed by Int32 1 is not found by Int64
// 1.
const Value* ValueTable::Find(const Value& key) const
{
    for (const Entry& entry : m_entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

// Compares the text directly, without building a Value for the key; entries with other key kinds
// are skipped.
const Value* ValueTable::Find(std::string_view key) const
{
    for (const Entry& entry : m_entries)
        if (entry.first.IsString() && entry.first.AsString() == key)
            return &entry.second;
    return nullptr;
}

// Replacing keeps the entry's position and a new key goes to the end, so entries stay in the order
// their keys were first set.
void ValueTable::Set(Value key, Value value)
{
    for (Entry& entry : m_entries)
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    m_entries.emplace_back(std::move(key), std::move(value));
}

// Names the storage kind, not the data type: kInt8 is "Int8" here but "SByte" in TypeName.
const char* ValueKindName(ValueKind kind)
{
    switch (kind)
    {
    case ValueKind::kNone: return "None";
    case ValueKind::kBool: return "Bool";
    case ValueKind::kInt8: return "Int8";
    case ValueKind::kUInt8: return "UInt8";
    case ValueKind::kInt16: return "Int16";
    case ValueKind::kUInt16: return "UInt16";
    case ValueKind::kInt32: return "Int32";
    case ValueKind::kUInt32: return "UInt32";
    case ValueKind::kInt64: return "Int64";
    case ValueKind::kUInt64: return "UInt64";
    case ValueKind::kFloat: return "Float";
    case ValueKind::kDouble: return "Double";
    case ValueKind::kChar: return "Char";
    case ValueKind::kString: return "String";
    case ValueKind::kVector2: return "Vector2";
    case ValueKind::kVector3: return "Vector3";
    case ValueKind::kVector4: return "Vector4";
    case ValueKind::kQuaternion: return "Quaternion";
    case ValueKind::kColor: return "Color";
    case ValueKind::kColor32: return "Color32";
    case ValueKind::kRect: return "Rect";
    case ValueKind::kBounds: return "Bounds";
    case ValueKind::kMatrix4x4: return "Matrix4x4";
    case ValueKind::kEnum: return "Enum";
    case ValueKind::kRecord: return "Record";
    case ValueKind::kObject: return "Object";
    case ValueKind::kOwnedObject: return "OwnedObject";
    case ValueKind::kEngineObject: return "EngineObject";
    case ValueKind::kList: return "List";
    case ValueKind::kTable: return "Table";
    }
    // Reached only by a number outside the listed kinds. With no default in the switch, compilers
    // can warn when a new kind lacks a name.
    return "?";
}

}  // namespace QuorvEngine
