/*
 * Rebuilds an object tree from PBL bytes by following a schema, with no class-specific code. The
 * static entry points check the schema, let Deserialize run one recursive ReadObject from the
 * root, and take the result through TakeRootObject; exceptions from the read become an error
 * message and a null result. ReadObject matches property ids to members, ReadDataInto picks a
 * decoder from the member's type, and containers call ReadDataInto again for their elements.
 * Objects enter the host's registry while the read is still running, so m_registered and
 * m_completed remember them until TakeRootObject either commits the queued fix-ups or calls
 * Rollback.
 */
#include "foundation/pbl/ProtoReflectingReader.h"

#include "foundation/data/EditableDataObjectAsset.h"

#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/GenericTypeIds.h"
#include "foundation/pbl/ProtoHelpers.h"
#include "foundation/pbl/ProtoReadError.h"

#include "engine/reflect/Conversion.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <array>
#include <exception>
#include <unordered_set>

#include <fmt/format.h>

using CommonTools::Output;
using QuorvEngine::Reflected;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeRef;
using QuorvEngine::Value;
using QuorvEngine::ValueList;

namespace ProtoBufLike {

namespace {

// The properties one object has received so far. A property met twice would make the second value
// replace the first, destroying objects the read may already have registered, so it ends the read;
// nothing a writer produces repeats a property.
class SeenProperties {
public:
    // Answers true when the property is new and records it, false when it is already there. The
    // search is linear: the first 24 properties sit in the inline array without allocating, and
    // the 25th is the first to go to m_overflow.
    bool Insert(const PBLPropertyDesc* property)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_inline[i] == property)
                return false;
        for (const PBLPropertyDesc* seen : m_overflow)
            if (seen == property)
                return false;
        if (m_count < m_inline.size())
            m_inline[m_count++] = property;
        else
            m_overflow.push_back(property);
        return true;
    }

private:
    // Only the slots below m_count are meaningful; the rest are null and are not searched.
    std::array<const PBLPropertyDesc*, 24> m_inline{};
    std::size_t m_count = 0;
    std::vector<const PBLPropertyDesc*> m_overflow;
};

// Identity of a key in a gathered table, for the duplicate test.
std::string KeyIdentity(const Value& key)
{
    // Objects are told apart by address, so two different objects with equal text remain two keys.
    // Other keys carry their kind in front of the text, so values of different kinds that print
    // alike do not collide.
    if (key.kind() == QuorvEngine::ValueKind::kObject || key.kind() == QuorvEngine::ValueKind::kOwnedObject)
        return fmt::format("object {}", static_cast<const void*>(key.AsObject()));
    return fmt::format("{} {}", static_cast<int>(key.kind()), key.ToText());
}

// The one list whose elements get the owning object as tree parent; ReadDataInto compares the
// property name with it and passes a null parent for other lists.
const char* c_childrenMember = "m_children";

} // namespace

ProtoReflectingReader::ProtoReflectingReader(const PBLSchema& schema) : m_schema(&schema) {}

ProtoReflectingReader::~ProtoReflectingReader() = default;

std::unique_ptr<Reflected> ProtoReflectingReader::DeserializeFromBytes(std::span<const uint8_t> data)
{
    // While the global schema is not loaded this passes null, which the overload turns into an
    // error message and a null result.
    return DeserializeFromBytes(PBLSchema::s_globalSchema.get(), data);
}

std::unique_ptr<Reflected> ProtoReflectingReader::DeserializeFromBytes(const PBLSchema* schema,
                                                                      std::span<const uint8_t> data)
{
    try {
        // Thrown inside the try so that a missing schema is reported in the same way as broken
        // data.
        if (schema == nullptr)
            throw ProtoReadError("No schema to read with: the global schema is not loaded");
        std::unique_ptr<ProtoReflectingReader> reader = Deserialize(*schema, data);
        // A null reader means that the magic did not match, which Deserialize has already
        // reported, so nothing more is printed here.
        return reader != nullptr ? reader->TakeRootObject() : nullptr;
    } catch (const std::exception& e) {
        Output::ErrorMsg("Error deserializing from bytes");
        Output::ErrorMsg(e.what());
        return nullptr;
    }
}

std::unique_ptr<Reflected> ProtoReflectingReader::DeserializeFromBytes(const PBLSchema* schema,
                                                                      std::span<const uint8_t> data,
                                                                      const QuorvEngine::TypeInfo& wanted)
{
    try {
        if (schema == nullptr)
            throw ProtoReadError("No schema to read with: the global schema is not loaded");
        std::unique_ptr<ProtoReflectingReader> reader = Deserialize(*schema, data);
        // A root whose class is not wanted, nor derived from it, is rolled back inside
        // TakeRootObject and gives null without a further message.
        return reader != nullptr ? reader->TakeRootObject(&wanted) : nullptr;
    } catch (const std::exception& e) {
        Output::ErrorMsg("Error deserializing from bytes");
        Output::ErrorMsg(e.what());
        return nullptr;
    }
}

std::unique_ptr<Reflected> ProtoReflectingReader::DeserializeFromFile(const PBLSchema* schema,
                                                                     std::string_view filename)
{
    // The cursor reads these bytes in place, so they are declared outside the try block and
    // outlive the reader created in it.
    std::vector<uint8_t> bytes;
    if (!FileUtils::ReadByteFile(filename, bytes)) {
        Output::ErrorMsg(fmt::format("Error deserializing from file {}", filename));
        return nullptr;
    }
    try {
        if (schema == nullptr)
            throw ProtoReadError("No schema to read with: the global schema is not loaded");
        std::unique_ptr<ProtoReflectingReader> reader = Deserialize(*schema, bytes);
        return reader != nullptr ? reader->TakeRootObject() : nullptr;
    } catch (const std::exception& e) {
        Output::ErrorMsg(fmt::format("Error deserializing from file {}", filename));
        Output::ErrorMsg(e.what());
        return nullptr;
    }
}

// Gives null only when the magic is missing; other failures leave as exceptions. A returned reader
// still holds the root and its uncommitted fix-ups, so the caller has to finish with
// TakeRootObject, which commits or undoes the read.
std::unique_ptr<ProtoReflectingReader> ProtoReflectingReader::Deserialize(const PBLSchema& schema,
                                                                          std::span<const uint8_t> data)
{
    auto reader = std::make_unique<ProtoReflectingReader>(schema);
    reader->SetBuffer(data);
    reader->Validate();
    if (!reader->isValid()) {
        Output::ErrorMsg("Error, this is not a protobuflike file");
        reader->m_error = true;
        return nullptr;
    }
    try {
        // The root has no tree parent and is preceded by its size. A class id of 0 or an unknown
        // class leaves m_rootObject as none, which TakeRootObject later turns into null.
        reader->m_rootObject = reader->ReadObject(nullptr, true);
    } catch (...) {
        // The objects are already gone with the unwound read; their entries go by id and address.
        reader->Rollback();
        throw;
    }
    return reader;
}

// Hands the root over to the caller and completes the read, or undoes it. Only an owned object
// qualifies: a root that was read as a value record, or as none, gives null just as a root of the
// wrong class does.
std::unique_ptr<Reflected> ProtoReflectingReader::TakeRootObject(const QuorvEngine::TypeInfo* wanted)
{
    std::unique_ptr<Reflected> root;
    Reflected* object = m_rootObject.AsObject();
    if (m_rootObject.kind() == QuorvEngine::ValueKind::kOwnedObject && object != nullptr &&
        (wanted == nullptr || object->GetType().IsA(*wanted)))
        root = m_rootObject.TakeOwned();
    if (root == nullptr) {
        // Runs before m_rootObject is cleared, so the root is still alive while its entries leave
        // the registry and its fix-ups leave the queue.
        Rollback();
        m_rootObject = Value();
        return nullptr;
    }
    m_rootObject = Value();
    // Fix-ups are committed before the ObjectRead calls, and only now that the root is known to be
    // kept, so no fix-up of a rejected tree reaches the registry.
    CommitPendingFixups();
    if (IPBLObjectHost* host = objectHost())
        for (auto [asset, serial] : m_completed)
            if (DataEditor::EditableDataObjectAsset::IsAlive(asset, serial))
                host->ObjectRead(*asset);
    // With both lists empty, a later Rollback would find nothing to unregister: the objects now
    // belong to the caller.
    m_registered.clear();
    m_completed.clear();
    return root;
}

// Takes back what the read has left outside itself. Entries are unregistered newest first, the
// reverse of their registration, and without a host only the queue and the lists are cleared. The
// pointers may already dangle when this runs after an exception, so they are passed on as
// addresses and not dereferenced here.
void ProtoReflectingReader::Rollback()
{
    if (IPBLObjectHost* host = objectHost())
        for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
            host->UnregisterObject(it->first, it->second);
    DiscardPendingFixups();
    m_registered.clear();
    m_completed.clear();
}

// Reads a class id, then the properties of that class, then further sections that each name
// another class. Id 0 in a header ends a section, and a class id of 0 after it ends the object.
// For example, class 7 with a section for class 3 is laid out as 7, properties, 0, 3, properties,
// 0, 0. A leading class id of 0 stands for no object and gives none.
Value ProtoReflectingReader::ReadObject(Reflected* parent, bool readSize)
{
    // Data decides how deep this recursion goes, so the guard has to come before anything else is
    // read.
    NestingGuard nesting(*this);
    // 0 here means that the size is not known, as for list elements, which are stored without one;
    // the skip of an unknown class below depends on this.
    const int32_t size = readSize ? ReadSize() : 0;
    const auto classId = static_cast<uint32_t>(ReadVarUInt());
    if (classId == 0)
        return Value();

    const PBLClassDesc* desc = m_schema->GetClassDesc(classId);
    // Without a class description or a bound type there is nothing to create, but the bytes still
    // have to be passed over, so that the caller continues at the next value. A known size allows
    // a jump to the end; otherwise SkipClass walks the sections.
    if (desc == nullptr || desc->type() == nullptr) {
        if (desc == nullptr) {
            Output::Msg(fmt::format("Error creating object of type {}", classId));
            Output::ErrorMsg("This should only happen if your data description is out of sync with the data you are loading");
        } else {
            Output::Msg(fmt::format("Error creating object of type {}", desc->className));
            Output::ErrorMsg("This should only happen if your tool namespaces are different from your game namespaces");
        }
        if (size >= 1)
            SkipObject(size);
        else
            SkipClass();
        return Value();
    }

    const QuorvEngine::TypeInfo& type = *desc->type();
    // Owns the new object from its creation on, so an exception in the middle of the members
    // destroys it. The pointers object and record refer to what result holds, so result must not
    // be replaced before the loop has ended.
    Value result;
    Reflected* object = nullptr;
    void* record = nullptr;
    if (type.kind == QuorvEngine::TypeKind::kClass) {
        if (!type.create)
            Fail(fmt::format("Error creating object of type {}: the class cannot be created", desc->className));
        std::unique_ptr<Reflected> created(type.create());
        object = created.get();
        result = Value::FromOwned(std::move(created));
        // The parent is set before the members are read, so the object is already placed in the
        // tree while its own children are created.
        if (parent != nullptr && objectHost() != nullptr)
            objectHost()->SetTreeParent(*object, *parent);
    } else if (type.kind == QuorvEngine::TypeKind::kValueRecord) {
        result = Value::DefaultRecord(type);
        record = result.MutableRecordData();
    }
    if (object == nullptr && record == nullptr)
        Fail(fmt::format("Error creating object of type {}: it is neither a class nor a record", desc->className));
    const QuorvEngine::Instance instance = object != nullptr ? QuorvEngine::Instance(*object)
                                                             : QuorvEngine::Instance::Record(record);
    const EnclosingObject enclosing(*this, object);

    SeenProperties seen;
    const PBLClassDesc* section = desc;
    bool sectionApplies = true;
    for (;;) {
        int32_t id = 0;
        WireType wireType = WireType::kNone;
        ReadHeaderOrZero(id, wireType);
        if (id == 0) {
            // The section is over; what follows is the class id of the next section, or 0 for the
            // end of the object.
            const auto nextId = static_cast<uint32_t>(ReadVarUInt());
            if (nextId == 0)
                break;
            // With type B derived from A, an object of B accepts sections of B and of A. A section
            // of an unrelated class, or of an id the schema does not know, is still walked header
            // by header, but its values are skipped. A record accepts only sections of its own
            // class.
            section = m_schema->GetClassDesc(nextId);
            // Members of a class apply only to objects of that class: a section of an unrelated class
            // would write through members this object does not have.
            sectionApplies = section != nullptr && section->type() != nullptr &&
                             (section == desc || (object != nullptr && type.IsA(*section->type())));
            if (section != nullptr && section->type() != nullptr && !sectionApplies)
                Output::ErrorMsg(fmt::format("Error, class section {} in an object of class {} is passed over",
                                             section->className, desc->className));
            continue;
        }
        const PBLPropertyDesc* property =
            sectionApplies && section != nullptr ? PBLSchema::GetPropertyDesc(*section, id) : nullptr;
        // The wire kind in the header is enough to pass over a value whose property is unknown or
        // not bound to a member. This comes before the duplicate test, so unknown properties may
        // repeat.
        if (property == nullptr || property->m_memberInfo == nullptr) {
            if (!SkipProperty(wireType))
                Output::ErrorMsg(section != nullptr ? section->className : fmt::format("class id {}", classId));
            continue;
        }
        if (!seen.Insert(property))
            Fail(fmt::format("Property {}.{} appears twice in one object", section->className, property->name));

        const PBMemberInfo& member = *property->m_memberInfo;
        // A dictionary field is filled in place, because a key object that is not registered yet
        // can then be added by a fix-up. Dictionaries in records, or in members without a field,
        // take the ReadDictionary path instead.
        if (object != nullptr && member.m_fi != nullptr && !property->isReference() &&
            ProtoHelpers::IsDictionary(*member.m_type)) {
            ReadDictionaryIntoField(*object, *property, *section);
            continue;
        }
        Value value;
        // When ReadDataInto answers false, the member is not written and keeps the value it got at
        // creation.
        if (ReadDataInto(value, object, *property, *member.m_type, *section, property->referenceType, wireType, true))
            StoreMember(instance, *section, *property, value);
    }

    if (object != nullptr) {
        // An object is registered only after its members, so nested objects come first. A pointer
        // from a child back to an enclosing object of the same read therefore cannot find it by
        // this registration yet, and relies on a queued fix-up.
        if (IPBLObjectHost* host = objectHost()) {
            std::string registeredId;
            if (host->RegisterObject(*object, registeredId))
                m_registered.emplace_back(std::move(registeredId), object);
        }
        // Only noted here: the host hears of the asset through ObjectRead in TakeRootObject, once
        // the whole read has succeeded.
        if (auto* asset = dynamic_cast<DataEditor::EditableDataObjectAsset*>(object))
            m_completed.emplace_back(asset, asset->serial());
    }
    return result;
}

void ProtoReflectingReader::StoreMember(QuorvEngine::Instance instance, const PBLClassDesc& classDesc,
                                        const PBLPropertyDesc& propertyDesc, const Value& value)
{
    std::string error;
    // A value that the member refuses ends the whole read, since Fail throws.
    if (!propertyDesc.m_memberInfo->SetValue(instance, value, &error))
        Fail(fmt::format("Value for {}.{} does not fit the member: {}", classDesc.className, propertyDesc.name, error));
}

Value ProtoReflectingReader::ReadData(Reflected* parentObject, const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                                      const PBLClassDesc& classDesc, std::string_view referenceType,
                                      WireType wireType, bool readSize)
{
    Value value;
    // The answer is dropped, so a caller sees a type that cannot be read only as a none value.
    ReadDataInto(value, parentObject, propertyDesc, type, classDesc, referenceType, wireType, readSize);
    return value;
}

// Decodes one value by the declared type of the member or element. False means that the type
// cannot be read: the problem has been reported, the value passed over and out left alone. True
// can still come with a none value, for instance for a null object.
bool ProtoReflectingReader::ReadDataInto(Value& out, Reflected* parentObject, const PBLPropertyDesc& propertyDesc,
                                         const TypeRef& type, const PBLClassDesc& classDesc,
                                         std::string_view referenceType, WireType wireType, bool readSize)
{
    // A reference type on the property means that ids are stored instead of the objects.
    // Containers pass an empty one for their elements, so those are read as values.
    if (!referenceType.empty()) {
        if (type.code == TypeCode::kList || type.code == TypeCode::kArray) {
            out = ReadPointerCollection(parentObject, propertyDesc, type);
            return true;
        }
        const QuorvEngine::MemberInfo* member =
            propertyDesc.m_memberInfo != nullptr ? propertyDesc.m_memberInfo->m_mi : nullptr;
        // A target that is not registered yet gives null for now; the positions of -1 tell the
        // fix-up that the member itself is to be set, not an element of it.
        out = Value(ReadPointer(member, parentObject, -1, -1));
        return true;
    }
    switch (type.code) {
    case TypeCode::kDictionary:
        out = ReadDictionary(propertyDesc, type, classDesc);
        return true;
    case TypeCode::kList:
        out = ReadList(propertyDesc, type, classDesc, propertyDesc.name == c_childrenMember ? parentObject : nullptr);
        return true;
    case TypeCode::kArray:
        out = ReadArray(propertyDesc, type, classDesc);
        return true;
    case TypeCode::kObject:
        out = ReadGenericObject(parentObject);
        return true;
    case TypeCode::kString:
        out = Value(ReadString());
        return true;
    case TypeCode::kClass:
        // Only an owning member can keep an object read in place; a plain pointer or an engine handle
        // would be left pointing at an object that nobody owns.
        if (type.holding != QuorvEngine::Holding::kOwned) {
            ReportUndeserializable(type, classDesc, propertyDesc);
            SkipObjectValue(readSize, wireType);
            return false;
        }
        out = ReadObject(parentObject, readSize);
        return true;
    case TypeCode::kRecord:
        out = ReadObject(parentObject, readSize);
        return true;
    case TypeCode::kFloat:
        out = Value(ReadFloat());
        return true;
    case TypeCode::kEnum:
        // The bits are read unsigned and then taken as signed, so a pattern of 64 ones becomes -1.
        out = Value::Enum(*type.type(), static_cast<int64_t>(ReadUInt(wireType)));
        return true;
    case TypeCode::kBool:
        out = Value(ReadUInt(wireType) != 0);
        return true;
    case TypeCode::kUInt8:
    case TypeCode::kUInt16:
    case TypeCode::kUInt32:
    case TypeCode::kUInt64:
        // The full 64 bits are kept here; fitting them to the width of the member is left to the
        // step that stores the value.
        out = Value(ReadUInt(wireType));
        return true;
    case TypeCode::kInt16:
    case TypeCode::kInt32:
    case TypeCode::kInt64:
    case TypeCode::kChar:
        out = Value(ReadInt(wireType));
        return true;
    default:
        ReportUndeserializable(type, classDesc, propertyDesc);
        SkipProperty(wireType);
        return false;
    }
}

void ProtoReflectingReader::ReportUndeserializable(const TypeRef& type, const PBLClassDesc& classDesc,
                                                   const PBLPropertyDesc& propertyDesc)
{
    const std::string className = classDesc.type() != nullptr ? classDesc.type()->name
                                                              : ProtoHelpers::ShortName(classDesc.className);
    Output::ErrorMsg(fmt::format("Error, I don't know how to deserialize {} for {}.{}", type.FullName(), className,
                                 propertyDesc.name));
}

// Passes over an object without creating it. As a property it has a size and its wire kind
// suffices. As an element it starts directly with its class id, which has to be read first because
// SkipClass begins right after it; an id of 0 is a null object with nothing behind it.
void ProtoReflectingReader::SkipObjectValue(bool readSize, WireType wireType)
{
    if (readSize) {
        SkipProperty(wireType);
        return;
    }
    if (ReadVarUInt() != 0)
        SkipClass();
}

Value ProtoReflectingReader::ReadGenericObject(Reflected* parent)
{
    NestingGuard nesting(*this);
    int64_t tag = 0;
    const int32_t end = BeginGenericValue(tag);
    // An object of a stored class follows its tag without a size of its own, hence false.
    // EndGenericValue then brings the cursor to the end given by the outer size, even if the
    // payload was not fully read.
    Value value = tag == static_cast<int64_t>(GenericTypeIds::kKnownType) ? ReadObject(parent, false)
                                                                          : ReadGenericPayload(tag);
    EndGenericValue(end);
    return value;
}

Value ProtoReflectingReader::ReadList(const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                                      const PBLClassDesc& classDesc, Reflected* elementParent)
{
    NestingGuard nesting(*this);
    // The number is not needed, as the count delimits the elements, but the call moves past it and
    // raises an error if it exceeds the buffer.
    ReadSize();
    const TypeRef& element = *type.element;
    const WireType elementWireType = ProtoHelpers::GetWireType(element);
    // Checked before the reserve below. With 10 bytes left and elements of at least 4 bytes, a
    // count of 2 passes and a count of 3 raises an error.
    const int32_t count = ReadCount(ProtoHelpers::MinElementBytes(element));
    ValueList list;
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Value value;
        ReadDataInto(value, elementParent, propertyDesc, element, classDesc, {}, elementWireType, false);
        // An element that could not be read is added as none, so the elements after it keep their
        // positions.
        list.push_back(std::move(value));
    }
    return Value(std::move(list));
}

// Reads the rank and then one length per dimension, and returns the number of cells: lengths 2 and
// 3 give 6. The first length is checked on its own before the second is multiplied in, so it is
// bounded by the remaining bytes even if a later length is 0.
int32_t ProtoReflectingReader::ReadArrayShape(int32_t expectedRank, const TypeRef& element,
                                              std::vector<int32_t>& lengths)
{
    const auto rank = static_cast<int32_t>(ReadVarInt());
    if (rank != expectedRank)
        Fail(fmt::format("Array of rank {} where the member has rank {}", rank, expectedRank));
    uint64_t total = 1;
    lengths.clear();
    for (int32_t r = 0; r < rank; ++r) {
        const auto length = static_cast<int32_t>(ReadVarInt());
        if (length < 0)
            Fail(fmt::format("Array dimension of length {}", length));
        lengths.push_back(length);
        total *= static_cast<uint64_t>(length);
        // Checked at every step, so the product can never overflow before it is refused.
        CheckCount(total, ProtoHelpers::MinElementBytes(element));
    }
    return static_cast<int32_t>(total);
}

// Steps like an odometer, last position first. With lengths 2 and 3, (0,2) becomes (1,0), and the
// last cell (1,2) wraps round to (0,0). Both vectors need the same number of entries.
void ProtoReflectingReader::IncIndexes(std::vector<int32_t>& indexes, const std::vector<int32_t>& lengths)
{
    for (std::size_t d = indexes.size(); d-- > 0;) {
        if (++indexes[d] < lengths[d])
            return;
        indexes[d] = 0;
    }
}

Value ProtoReflectingReader::ReadArray(const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                                       const PBLClassDesc& classDesc)
{
    NestingGuard nesting(*this);
    ReadSize();
    const TypeRef& element = *type.element;
    const WireType elementWireType = ProtoHelpers::GetWireType(element);
    std::vector<int32_t> lengths;
    const int32_t total = ReadArrayShape(type.rank, element, lengths);

    ValueList cells;
    cells.reserve(static_cast<std::size_t>(total));
    for (int32_t i = 0; i < total; ++i) {
        Value value;
        ReadDataInto(value, nullptr, propertyDesc, element, classDesc, {}, elementWireType, false);
        cells.push_back(std::move(value));
    }
    // Other ranks are returned as one flat list in stored order; only rank 2 is regrouped into
    // rows.
    if (type.rank != 2)
        return Value(std::move(cells));

    // Row-major: the last index runs fastest, so each row is a run of cells.
    ValueList rows;
    rows.reserve(static_cast<std::size_t>(lengths[0]));
    std::vector<int32_t> indexes(2, 0);
    ValueList row;
    for (int32_t i = 0; i < total; ++i) {
        row.push_back(std::move(cells[static_cast<std::size_t>(i)]));
        // The last column closes the row. With lengths 2 and 3 this happens at cells 2 and 5,
        // giving two rows of three.
        if (indexes[1] == lengths[1] - 1) {
            rows.emplace_back(std::move(row));
            // The list was moved from, so it gets a fresh empty value before the next row starts.
            row = ValueList();
        }
        IncIndexes(indexes, lengths);
    }
    // Rows without columns hold no cells, but still count.
    if (lengths[1] == 0)
        for (int32_t r = 0; r < lengths[0]; ++r)
            rows.emplace_back(ValueList());
    return Value(std::move(rows));
}

// Reads a collection of ids. Targets not yet registered leave a null in their place, so the
// collection already has its final shape, and the queued fix-up knows by the indexes which element
// to fill.
Value ProtoReflectingReader::ReadPointerCollection(Reflected* owner, const PBLPropertyDesc& propertyDesc,
                                                   const TypeRef& type)
{
    NestingGuard nesting(*this);
    ReadSize();
    const QuorvEngine::MemberInfo* member =
        propertyDesc.m_memberInfo != nullptr ? propertyDesc.m_memberInfo->m_mi : nullptr;
    if (type.code == TypeCode::kArray && type.rank == 2) {
        std::vector<int32_t> lengths;
        ReadArrayShape(2, *type.element, lengths);
        ValueList rows;
        for (int32_t r = 0; r < lengths[0]; ++r) {
            ValueList row;
            for (int32_t c = 0; c < lengths[1]; ++c)
                row.emplace_back(ReadPointer(member, owner, r, c));
            rows.emplace_back(std::move(row));
        }
        return Value(std::move(rows));
    }
    int32_t count = 0;
    if (type.code == TypeCode::kArray) {
        std::vector<int32_t> lengths;
        count = ReadArrayShape(1, *type.element, lengths);
    } else {
        // An id takes at least one byte, because even the empty text is stored as a single 0.
        count = ReadCount(1);
    }
    ValueList list;
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        list.emplace_back(ReadPointer(member, owner, i, -1));
    return Value(std::move(list));
}

void ProtoReflectingReader::ReadDictionaryIntoField(Reflected& owner, const PBLPropertyDesc& propertyDesc,
                                                    const PBLClassDesc& classDesc)
{
    NestingGuard nesting(*this);
    ReadSize();
    const QuorvEngine::MemberInfo& member = *propertyDesc.m_memberInfo->m_mi;
    const TypeRef& keyType = *member.type().key;
    const TypeRef& valueType = *member.type().element;
    const WireType keyWireType = ProtoHelpers::GetWireType(keyType);
    const WireType valueWireType = ProtoHelpers::GetWireType(valueType);
    const bool objectKeys = keyType.code == TypeCode::kClass;
    // A key and a value take at least one byte each, so 7 remaining bytes can hold at most 3
    // entries.
    const int32_t count = ReadCount(2);

    std::string error;
    // The dictionary is created before the entries are read, so a count of 0 still leaves an empty
    // one in the field.
    if (!member.CreateCollection(owner, 0, 0, &error))
        Fail(fmt::format("Cannot create the dictionary {}.{}: {}", classDesc.className, propertyDesc.name, error));
    for (int32_t i = 0; i < count; ++i) {
        Value key;
        if (objectKeys) {
            // An object used as a key is stored as its unique id, not as the object itself.
            std::string id = ReadString();
            Value value;
            ReadDataInto(value, nullptr, propertyDesc, valueType, classDesc, {}, valueWireType, false);
            // The lookup follows the reading of the value, so a key object registered while that
            // value was read can be found at once.
            Reflected* target = objectHost() != nullptr ? objectHost()->GetRegisteredObject(id) : nullptr;
            if (target == nullptr) {
                // Added by the fix-up pass once the key's object is registered; a plain value is
                // converted now, so that one that does not fit fails this read and not that pass.
                if (!valueType.IsCollection() && valueType.code != TypeCode::kClass &&
                    valueType.code != TypeCode::kObject) {
                    Value converted;
                    if (!QuorvEngine::ConvertValue(value, valueType, converted, &error))
                        Fail(fmt::format("Dictionary {}.{}: {}", classDesc.className, propertyDesc.name, error));
                    value = std::move(converted);
                }
                PBLFixupEntry entry;
                entry.m_objectId = std::move(id);
                entry.m_objTofixup = &owner;
                entry.m_pi = &member;
                // The entry takes over the value, together with any object it owns, until the key
                // is registered or the entry is dropped.
                entry.m_linkedObject = std::move(value);
                QueueFixup(std::move(entry));
                continue;
            }
            if (!member.DictionaryAdd(owner, Value(target), value, &error))
                Fail(fmt::format("Dictionary {}.{}: {}", classDesc.className, propertyDesc.name, error));
            continue;
        }
        ReadDataInto(key, nullptr, propertyDesc, keyType, classDesc, {}, keyWireType, false);
        Value value;
        ReadDataInto(value, nullptr, propertyDesc, valueType, classDesc, {}, valueWireType, false);
        if (!member.DictionaryAdd(owner, key, value, &error))
            Fail(fmt::format("Dictionary {}.{}: {}", classDesc.className, propertyDesc.name, error));
    }
}

Value ProtoReflectingReader::ReadDictionary(const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                                            const PBLClassDesc& classDesc)
{
    NestingGuard nesting(*this);
    ReadSize();
    const TypeRef& keyType = *type.key;
    const TypeRef& valueType = *type.element;
    const WireType keyWireType = ProtoHelpers::GetWireType(keyType);
    const WireType valueWireType = ProtoHelpers::GetWireType(valueType);
    const bool objectKeys = keyType.code == TypeCode::kClass;
    const int32_t count = ReadCount(2);
    // Refused before the table is built. Dictionaries read straight into a field do not pass
    // through here and have no such limit.
    if (count > c_maxGatheredDictionaryEntries)
        Fail(fmt::format("Dictionary {}.{} of {} entries is too large outside a field", classDesc.className,
                         propertyDesc.name, count));

    QuorvEngine::ValueTable table;
    std::unordered_set<std::string> keys;
    for (int32_t i = 0; i < count; ++i) {
        Value key;
        if (objectKeys) {
            const std::string id = ReadString();
            Reflected* target = objectHost() != nullptr ? objectHost()->GetRegisteredObject(id) : nullptr;
            // Without a registered target the key is none. That is acted on only after the value
            // has been read, since the cursor has to pass the value in either case.
            key = Value(target);
        } else {
            ReadDataInto(key, nullptr, propertyDesc, keyType, classDesc, {}, keyWireType, false);
        }
        Value value;
        ReadDataInto(value, nullptr, propertyDesc, valueType, classDesc, {}, valueWireType, false);
        if (objectKeys && key.IsNone()) {
            // Only a dictionary held by a field can be completed by the fix-up pass.
            Output::ErrorMsg(fmt::format("Error, a key of {}.{} is not loaded and cannot be fixed up here",
                                         classDesc.className, propertyDesc.name));
            continue;
        }
        // A repeated key ends the read here, before the table could receive a second value for it.
        if (!keys.insert(KeyIdentity(key)).second)
            Fail(fmt::format("Dictionary {}.{} holds the key {} twice", classDesc.className, propertyDesc.name,
                             key.ToText()));
        table.Set(std::move(key), std::move(value));
    }
    return Value(std::move(table));
}

} // namespace ProtoBufLike
