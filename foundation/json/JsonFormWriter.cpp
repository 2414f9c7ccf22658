/*
 * Turns an object graph into JSON text by walking it depth first. WriteRoot starts at one object,
 * WriteObject goes through the planned members of its class, and WriteTyped sends each value by
 * its declared type to the function for it, which may lead back to WriteObject or WriteTyped for
 * what lies inside. Plans, record fields, type names and default instances are worked out once and
 * kept in maps while the writer lives. Enter and Leave count the nesting and must pair up on a
 * successful path. A false return unwinds the whole walk, leaving the text half written and the
 * reason in m_error.
 */
#include "foundation/json/JsonFormWriter.h"

#include <algorithm>

#include "engine/reflect/TypeRef.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/data/Helpers.h"
#include "foundation/json/JsonFormSlots.h"
#include "foundation/json/JsonSerializer.h"

namespace DataEditor {

using QuorvEngine::ConstInstance;
using QuorvEngine::MemberInfo;
using QuorvEngine::Reflected;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeInfo;
using QuorvEngine::TypeRef;
using QuorvEngine::Value;
using QuorvEngine::ValueKind;

namespace {
// Written in place of the id of a pointer-list element that is no data object: the all-zero id.
constexpr std::string_view c_zeroId = "00000000000000000000000000000000";
}  // namespace

// The class must declare m_text before m_typeKey: members are initialised in declaration order,
// and the key is made with m_text.
JsonFormWriter::JsonFormWriter(JsonFormat format, std::string& out)
    : m_text(format, out), m_typeKey(m_text.MakeKey(JsonSerializer::TYPE_SPECIFIER))
{
}

bool JsonFormWriter::Fail(std::string reason)
{
    // The first reason wins. WriteArray counts on this: when Enter fails for a row, the nesting
    // message is already here and the vaguer one about the row is dropped.
    if (m_error.empty())
        m_error = std::move(reason);
    return false;
}

bool JsonFormWriter::Enter()
{
    // The limit also ends a graph that loops back on itself through objects written in full, which
    // would otherwise recurse until the stack ran out. After a failure the count stays raised, so
    // the writer is not to be used again.
    if (++m_depth > JsonSerializer::c_maxDepth)
        return Fail("the object graph nests deeper than " + std::to_string(JsonSerializer::c_maxDepth) + " levels");
    return true;
}

bool JsonFormWriter::WriteRoot(const Reflected& root)
{
    return WriteObject(root);
}

// The plan is built for the first object of a class and looked up afterwards. WriteObject is still
// looping over one plan when deeper calls add others; its reference stays good because an
// unordered_map does not move its elements when it grows. The result is not const, as
// WritesEmptyText records what it learns in the entries.
std::vector<JsonFormWriter::PlannedMember>& JsonFormWriter::PlanOf(const TypeInfo& type)
{
    auto found = m_plans.find(&type);
    if (found != m_plans.end())
        return found->second;

    std::vector<std::string> ignored;
    if (auto ignore = Helpers::GetCustomAttribute<EditIgnorePropertiesAttribute>(type, true))
        ignored = std::move(ignore->properties);

    std::vector<PlannedMember> plan;
    for (const MemberInfo* member : type.Members())
    {
        // A static member belongs to no single object, and one without a setter could not be
        // assigned when the text is read.
        if (member->isStatic() || !member->hasSetter())
            continue;
        if (Helpers::HasAttribute<EditIgnoreAttribute>(*member) || Helpers::HasAttribute<EditDeprecateAttribute>(*member))
            continue;
        // The active groups are looked at only while the plan is built, so changing them later
        // does not affect a class this writer has already met. A member without the attribute is
        // kept.
        if (auto groups = Helpers::GetCustomAttribute<EditGroupsAttribute>(*member))
            if (!JsonSerializer::GroupsActive(groups->groups))
                continue;
        if (std::find(ignored.begin(), ignored.end(), member->name()) != ignored.end())
            continue;
        // Engine objects (scene entities, loaded assets) are no data; they are found again by name.
        if (member->type().code == TypeCode::kClass && member->type().holding == QuorvEngine::Holding::kEngine)
            continue;
        Slot slot;
        slot.pointerMarked = Helpers::HasAttribute<EditPointer>(*member);
        slot.fileName = Helpers::HasAttribute<EditFilename>(*member);
        plan.push_back(PlannedMember{.key = m_text.MakeKey(member->name()), .member = member, .slot = slot});
    }
    return m_plans.emplace(&type, std::move(plan)).first->second;
}

// Unlike PlanOf, this heeds no attributes or setters, and the slots keep their defaults. A file
// name in a record is therefore written as it stands and an any-object field in full, while a
// plain pointer still becomes an id, since that follows from its declared type.
const std::vector<JsonFormWriter::PlannedMember>& JsonFormWriter::FieldsOf(const TypeInfo& type)
{
    auto found = m_recordFields.find(&type);
    if (found != m_recordFields.end())
        return found->second;
    std::vector<PlannedMember> fields;
    for (const MemberInfo* field : type.Members())
    {
        if (field->isStatic())
            continue;
        fields.push_back(PlannedMember{.key = m_text.MakeKey(field->name()), .member = field, .slot = Slot{}});
    }
    return m_recordFields.emplace(&type, std::move(fields)).first->second;
}

const std::string& JsonFormWriter::DictionaryTypeName(const TypeRef& type)
{
    // The address of the TypeRef is the key, so the TypeRef has to stay in place while the writer
    // lives. An equal type described elsewhere gets an entry of its own.
    auto found = m_dictionaryTypeNames.find(&type);
    if (found != m_dictionaryTypeNames.end())
        return found->second;
    return m_dictionaryTypeNames.emplace(&type, type.FullName()).first->second;
}

bool JsonFormWriter::WriteObject(const Reflected& object)
{
    if (!Enter())
        return false;
    const TypeInfo& type = object.GetType();
    m_text.BeginObject();
    m_text.MadeKey(m_typeKey);
    m_text.String(type.fullName);
    const JsonMemberFilter* filter = nullptr;
    for (const JsonMemberFilter* candidate : m_filters)
        if (candidate != nullptr && candidate->CanConvert(type))
        {
            filter = candidate;
            break;
        }
    for (PlannedMember& planned : PlanOf(type))
    {
        if (filter != nullptr && filter->Skips(planned.member->name()))
            continue;
        Value value = planned.member->Get(ConstInstance(object));
        // Absent values are never written. Empty text counts as absent, as a missing name does, where
        // the class starts with empty text; and so does a two-dimensional array without rows (the
        // reader takes an empty one for damage).
        if (value.IsNone() || (value.IsString() && value.AsString().empty() && !WritesEmptyText(type, planned)))
            continue;
        // From here on this name means the member's declared type and hides the class above.
        // WritesEmptyText needs the class, so its call has to stay before this line.
        const TypeRef& type = planned.member->type();
        // Only two-dimensional arrays are left out when empty; an empty list or one-dimensional
        // array is still written, as an empty JSON array.
        if (type.code == TypeCode::kArray && type.rank == 2 && value.AsList() != nullptr && value.AsList()->empty())
            continue;
        m_text.MadeKey(planned.key);
        if (!WriteTyped(value, planned.member->type(), planned.slot))
            return false;
    }
    m_text.EndObject();
    Leave();
    return true;
}

// Where the class starts with another text, an empty one is a value of its own: left out, it would
// read back as that other text.
bool JsonFormWriter::WritesEmptyText(const TypeInfo& type, PlannedMember& planned)
{
    // Worked out when an object of the class first holds an empty text in this member. If a fresh
    // instance starts with "New", the member gets kWritten and an empty text is stored as ""; if
    // it starts with empty text or none, the member gets kLeftOut.
    if (planned.emptyText == EmptyText::kNotLearned)
    {
        auto found = m_defaults.find(&type);
        // One default instance serves all text members of the class. A class that cannot be
        // created gets a null entry, so it is not tried again and its empty texts are left out.
        if (found == m_defaults.end())
            found = m_defaults.emplace(&type, std::unique_ptr<Reflected>(type.create ? type.create() : nullptr)).first;
        const Reflected* defaults = found->second.get();
        const Value start = defaults != nullptr ? planned.member->Get(ConstInstance(*defaults)) : Value();
        planned.emptyText = start.IsString() && !start.AsString().empty() ? EmptyText::kWritten : EmptyText::kLeftOut;
    }
    return planned.emptyText == EmptyText::kWritten;
}

bool JsonFormWriter::WriteRecord(const TypeInfo& type, const void* data)
{
    if (!Enter())
        return false;
    m_text.BeginObject();
    m_text.MadeKey(m_typeKey);
    m_text.String(type.fullName);
    // Absent and empty fields are written too; the filters and the tests for missing values in
    // WriteObject do not apply to records.
    for (const PlannedMember& field : FieldsOf(type))
    {
        m_text.MadeKey(field.key);
        if (!WriteTyped(field.member->Get(ConstInstance::Record(data)), field.member->type(), field.slot))
            return false;
    }
    m_text.EndObject();
    Leave();
    return true;
}

void JsonFormWriter::WriteId(const Reflected* object)
{
    // The class is checked before the cast because a Reflected of another class has no uniqueId to
    // read.
    if (object != nullptr && object->GetType().IsA(EditableDataObject::StaticType()))
        m_text.String(static_cast<const EditableDataObject*>(object)->uniqueId);
    else
        m_text.String(c_zeroId);
}

void JsonFormWriter::WriteText(const std::string& text, const Slot& slot)
{
    // The relative form depends on the base folders registered at the time of writing.
    if (slot.fileName)
        m_text.String(JsonSerializer::MakeRelativeFilename(text));
    else
        m_text.String(text);
}

// The order of the attempts matters. The unsigned reading gets what the signed one refuses, and
// for values not held as reals the double comes last because it can lose digits: 9007199254740993
// has no exact double. If no reading fits, null is written, so that a key already in the text
// still gets a value.
void JsonFormWriter::WriteNumber(const Value& value)
{
    int64_t integer = 0;
    uint64_t whole = 0;
    double real = 0;
    // Reals first, the most common numbers of story data; no integer reading takes them.
    if ((value.kind() == ValueKind::kFloat || value.kind() == ValueKind::kDouble) && value.GetDouble(real))
        m_text.Real(real);
    else if (value.GetInt64(integer))
        m_text.Integer(integer);
    else if (value.GetUInt64(whole))
        m_text.Unsigned(whole);
    else if (value.GetDouble(real))
        m_text.Real(real);
    else
        m_text.Null();
}

bool JsonFormWriter::WriteObjectValue(const Value& value, bool asId)
{
    const Reflected* object = value.AsObject();
    // This test and the engine object test come before asId, so neither case is ever given an id.
    if (object == nullptr)
    {
        m_text.Null();
        return true;
    }
    if (value.kind() == ValueKind::kEngineObject)
    {
        m_text.Null();  // engine objects are no data
        return true;
    }
    if (asId)
    {
        WriteId(object);
        return true;
    }
    return WriteObject(*object);
}

// The declared type picks the branch, not the kind of the value; only an any-object member goes by
// its value, through WriteDynamic. The switch has no default, so a type code without a case drops
// out to the failure at the end.
bool JsonFormWriter::WriteTyped(const Value& value, const TypeRef& type, const Slot& slot)
{
    switch (type.code)
    {
    case TypeCode::kString:
        // A member or dictionary value with no text becomes "" here. List and array elements do
        // not get this far, as their functions write null for them first.
        if (value.IsNone())
            m_text.String(std::string_view());
        else
            WriteText(value.AsString(), slot);
        return true;
    case TypeCode::kBool: m_text.Bool(value.AsBool()); return true;
    case TypeCode::kChar: m_text.String(value.ToText()); return true;
    case TypeCode::kInt8:
    case TypeCode::kUInt8:
    case TypeCode::kInt16:
    case TypeCode::kUInt16:
    case TypeCode::kInt32:
    case TypeCode::kUInt32:
    case TypeCode::kInt64:
    case TypeCode::kUInt64:
    case TypeCode::kFloat:
    case TypeCode::kDouble: WriteNumber(value); return true;
    case TypeCode::kEnum:
        if (const QuorvEngine::EnumValue* e = value.AsEnum(); e != nullptr && e->type != nullptr)
            m_text.String(e->type->EnumName(e->value));
        else
            m_text.Null();
        return true;
    case TypeCode::kRecord:
        if (!value.IsRecord() || value.RecordType() == nullptr)
        {
            m_text.Null();
            return true;
        }
        return WriteRecord(*value.RecordType(), value.RecordData());
    // The declared holding decides: a plain pointer becomes an id even without EditPointer, and an
    // owning member is written in full even with it.
    case TypeCode::kClass: return WriteObjectValue(value, JsonForm::IsPointerSlot(type, slot.pointerMarked));
    case TypeCode::kObject: return WriteDynamic(value, slot);
    case TypeCode::kList: return WriteList(value, type, slot);
    case TypeCode::kArray: return WriteArray(value, type, slot);
    // The member's markings end here. Dictionary values start with a fresh slot, so EditPointer or
    // EditFilename on the member does not reach them.
    case TypeCode::kDictionary: return WriteDictionary(value, type);
    }
    return Fail("a member of type " + type.FullName() + " cannot be written");
}

// A member declared as any object is written as its value's own kind.
bool JsonFormWriter::WriteDynamic(const Value& value, const Slot& slot)
{
    // Collections met here have no declared element type, so their elements come back through this
    // function with the same slot: a list of two data objects in an EditPointer member becomes two
    // ids. A table gets no type field, unlike a declared dictionary.
    switch (value.kind())
    {
    case ValueKind::kNone: m_text.Null(); return true;
    case ValueKind::kBool: m_text.Bool(value.AsBool()); return true;
    case ValueKind::kChar: m_text.String(value.ToText()); return true;
    case ValueKind::kString: WriteText(value.AsString(), slot); return true;
    case ValueKind::kEnum: m_text.String(value.ToText()); return true;
    case ValueKind::kObject:
    case ValueKind::kOwnedObject:
    case ValueKind::kEngineObject: return WriteObjectValue(value, slot.pointerMarked);
    case ValueKind::kList:
    {
        if (!Enter())
            return false;
        m_text.BeginArray();
        for (const Value& element : *value.AsList())
            if (!WriteDynamic(element, slot))
                return false;
        m_text.EndArray();
        Leave();
        return true;
    }
    case ValueKind::kTable:
    {
        if (!Enter())
            return false;
        m_text.BeginObject();
        for (const auto& [key, entry] : value.AsTable()->entries())
        {
            m_text.Key(key.ToText());
            if (!WriteDynamic(entry, slot))
                return false;
        }
        m_text.EndObject();
        Leave();
        return true;
    }
    default: break;
    }
    // What is left is tried as a record, then as a number. For a record without a type, the comma
    // expression writes null and still returns true.
    if (value.IsRecord())
        return value.RecordType() != nullptr ? WriteRecord(*value.RecordType(), value.RecordData()) : (m_text.Null(), true);
    WriteNumber(value);
    return true;
}

bool JsonFormWriter::WriteList(const Value& value, const TypeRef& type, const Slot& slot)
{
    const QuorvEngine::ValueList* list = value.AsList();
    if (list == nullptr)
    {
        m_text.Null();
        return true;
    }
    if (!Enter())
        return false;
    const TypeRef& element = *type.element;
    // Nested lists carry no pointer marking of their own; their elements' holding still decides.
    Slot elementSlot;
    // The mark matters for any-object elements: in a marked list they become ids, but in a marked
    // list of lists the inner ones are written in full.
    elementSlot.pointerMarked = slot.pointerMarked && element.code != TypeCode::kList;
    elementSlot.fileName = slot.fileName;
    m_text.BeginArray();
    for (const Value& item : *list)
    {
        // A hole (an object of a class the reader did not know, say) stays a hole, so that the elements
        // after it keep their places.
        if (item.IsNone() || ((item.kind() == ValueKind::kObject || item.kind() == ValueKind::kOwnedObject) &&
                              item.AsObject() == nullptr))
            m_text.Null();
        else if (!WriteTyped(item, element, elementSlot))
            return false;
    }
    m_text.EndArray();
    Leave();
    return true;
}

bool JsonFormWriter::WriteArray(const Value& value, const TypeRef& type, const Slot& slot)
{
    const QuorvEngine::ValueList* items = value.AsList();
    if (items == nullptr)
    {
        m_text.Null();
        return true;
    }
    const TypeRef& element = *type.element;
    // Objects held in arrays are written in full, never as ids; only plain references (which cannot own
    // what they point at) are written as ids.
    Slot elementSlot;
    elementSlot.fileName = slot.fileName;
    if (!Enter())
        return false;
    m_text.BeginArray();
    for (const Value& item : *items)
    {
        // A two-dimensional array comes as a list of rows and is written as nested arrays, such as
        // [[1,2],[3,4]], with each row counting as one more level.
        if (type.rank == 2)
        {
            const QuorvEngine::ValueList* row = item.AsList();
            // A missing row ends the whole write, whereas a missing cell only becomes null.
            if (row == nullptr || !Enter())
                return Fail("a row of a two-dimensional array cannot be written");
            m_text.BeginArray();
            for (const Value& cell : *row)
            {
                if (cell.IsNone())
                    m_text.Null();
                else if (!WriteTyped(cell, element, elementSlot))
                    return false;
            }
            m_text.EndArray();
            Leave();
        }
        else if (item.IsNone())
            m_text.Null();
        else if (!WriteTyped(item, element, elementSlot))
            return false;
    }
    m_text.EndArray();
    Leave();
    return true;
}

bool JsonFormWriter::WriteDictionary(const Value& value, const TypeRef& type)
{
    const QuorvEngine::ValueTable* table = value.AsTable();
    if (table == nullptr)
    {
        m_text.Null();
        return true;
    }
    if (!Enter())
        return false;
    Slot valueSlot;
    valueSlot.dictionaryValue = true;
    m_text.BeginObject();
    m_text.MadeKey(m_typeKey);
    m_text.String(DictionaryTypeName(type));
    for (const auto& [key, entry] : table->entries())
    {
        // JSON keys are text, so a data object used as a key is named by its unique id.
        const Reflected* keyObject = key.AsObject();
        if (keyObject != nullptr && keyObject->GetType().IsA(EditableDataObject::StaticType()))
            m_text.Key(static_cast<const EditableDataObject*>(keyObject)->uniqueId);
        else
            m_text.Key(key.ToText());
        // Absent text is let through to WriteTyped, which writes ""; other absent values become
        // null here.
        if (entry.IsNone() && type.element->code != TypeCode::kString)
            m_text.Null();
        else if (!WriteTyped(entry, *type.element, valueSlot))
            return false;
    }
    m_text.EndObject();
    Leave();
    return true;
}

}  // namespace DataEditor
