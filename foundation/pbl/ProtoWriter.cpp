/*
 * Turns a reflected object into PBL bytes under a schema: the magic, the byte length of the root,
 * then the root's body. Control runs from the two entry points through Serialize to WriteObject,
 * which goes through the schema's properties and hands each member value to WriteData; that picks
 * a wire form by declared type and comes back to WriteObject for nested objects. Everything is
 * appended to one shared buffer, and a length is inserted in front of a body once the body is
 * complete. ProtoWriteError ends a write from any depth and is reported by the entry points.
 */
#include "foundation/pbl/ProtoWriter.h"

#include "foundation/output/Output.h"
#include "foundation/pbl/GenericTypeIds.h"
#include "foundation/pbl/IHasUniqueId.h"
#include "foundation/pbl/IPBLObjectHost.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoHelpers.h"
#include "foundation/pbl/ProtoWriteError.h"

#include "engine/platform/FileSystem.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"

#include <bit>
#include <exception>

#include <fmt/format.h>

using CommonTools::Output;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeRef;
using QuorvEngine::Value;
using QuorvEngine::ValueKind;

namespace ProtoBufLike {

namespace {

// Room reserved once by the constructor; clearing the buffer between writes leaves its capacity
// alone, so later writes start with at least this much.
constexpr std::size_t c_initialCapacity = 1048576;

// The registered type of an object or record value; null for everything else.
const QuorvEngine::TypeInfo* ObjectTypeOf(const Value& value)
{
    if (const QuorvEngine::Reflected* object = value.AsObject())
        return &object->GetType();
    return value.IsRecord() ? value.RecordType() : nullptr;
}

// Serves messages only: values without a registered type get their plain type name behind a
// "System." prefix.
std::string ValueTypeFullName(const Value& value)
{
    if (const QuorvEngine::TypeInfo* type = value.Type())
        return type->fullName;
    return "System." + value.TypeName();
}

// Counts one nesting level for as long as it lives. WriteObject, WriteList, WriteArray and
// WriteDictionary share the counter, so an object inside a list inside an object takes three
// levels. A cycle of owned objects therefore ends in a ProtoWriteError instead of exhausting the
// stack.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > PBLFormat::c_maxNestingDepth) {
            // A constructor that throws gets no destructor call, so the level must be given back
            // here; otherwise the count would stay one too high.
            --m_depth;
            throw ProtoWriteError(fmt::format("Objects nested deeper than {} levels (a cycle?)",
                                              PBLFormat::c_maxNestingDepth));
        }
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

// Gives nullopt for whatever derives from std::exception, after two messages. A root type that the
// schema lacks does not throw: it is reported in Serialize, and the bytes returned are then the
// magic alone.
std::optional<std::vector<uint8_t>> ProtoWriter::SerializeToBytes(const PBLSchema& schema,
                                                                  const QuorvEngine::Reflected& object,
                                                                  const QuorvEngine::TypeInfo& rootType)
{
    try {
        return Serialize(schema, object, rootType).GetData();
    } catch (const std::exception& e) {
        Output::ErrorMsg("Error serializing to bytes");
        Output::ErrorMsg(e.what());
        return std::nullopt;
    }
}

// Returns nothing, so a failure shows only in the output messages. The bytes are complete before
// the file system is called, which means that an object that cannot be serialized leaves an
// existing file as it was.
void ProtoWriter::SerializeToFile(const PBLSchema& schema, const QuorvEngine::Reflected& object,
                                  const QuorvEngine::TypeInfo& rootType, std::string_view fileName)
{
    try {
        const std::vector<uint8_t> bytes = Serialize(schema, object, rootType).GetData();
        // Thrown to reach the handler just below, so that a failed disk write is reported in the
        // same way as a failed serialization.
        if (!QuorvEngine::FileSystem::WriteAllBytes(fileName, bytes))
            throw ProtoWriteError(fmt::format("The file {} cannot be written", fileName));
    } catch (const std::exception& e) {
        Output::ErrorMsg(fmt::format("Error serializing file {}", fileName));
        Output::ErrorMsg(e.what());
    }
}

// All writes share one writer, and the reference returned is to that writer. Its bytes must be
// taken before the next call, which clears the buffer. The rootType argument is only checked
// against the schema; what gets written follows the object's own class.
ProtoWriter& ProtoWriter::Serialize(const PBLSchema& schema, const QuorvEngine::Reflected& object,
                                    const QuorvEngine::TypeInfo& rootType)
{
    if (s_serializedWriter == nullptr)
        s_serializedWriter = new ProtoWriter();  // kept for the process, with its grown buffer
    ProtoWriter& writer = *s_serializedWriter;
    writer.m_buffer.clear();
    writer.m_schema = &schema;
    writer.m_currentWireType = WireType::kVarint;
    writer.m_error = false;
    writer.m_depth = 0;
    writer.WriteMagic();
    if (schema.GetClassDesc(rootType) == nullptr) {
        Output::ErrorMsg(fmt::format("Error, root type not in schema {}", rootType.name));
        writer.m_error = true;
        return writer;
    }
    try {
        // Value takes a non-const pointer, hence the cast; WriteObject goes on to read the object
        // through a ConstInstance.
        writer.WriteObject(Value(const_cast<QuorvEngine::Reflected*>(&object)));
    } catch (...) {
        // What was written is no file; the next write starts afresh anyway.
        writer.m_buffer.resize(PBLFormat::c_magicSize);
        throw;
    }
    // Possible only now that the root's length is known: it is inserted between the magic and the
    // body, and does not count the magic.
    writer.WriteSize(PBLFormat::c_magicSize);
    return writer;
}

// Writes one section per class, from the object's own class up through its parents: class id,
// properties, 0. One more 0 ends the object. With B derived from A the order is: id of B, B's
// properties, 0, id of A, A's properties, 0, 0. An absent object is a single 0, which is the same
// as an object without sections. This makes objects self-delimiting, so elements need no length.
void ProtoWriter::WriteObject(const Value& object)
{
    DepthGuard depth(m_depth);
    const QuorvEngine::TypeInfo* type = ObjectTypeOf(object);
    if (type == nullptr) {
        WriteVarInt(uint64_t{0});
        return;
    }
    // WriteData and WriteGenericObject look the class up before they call, so among the calls here
    // only the root can fail this: its own class may be undescribed although the rootType passed
    // to Serialize is known.
    const PBLClassDesc* desc = m_schema->GetClassDesc(*type);
    if (desc == nullptr)
        throw ProtoWriteError(fmt::format("Error, no class description for {}", type->fullName));
    const QuorvEngine::ConstInstance instance = object.AsObject() != nullptr
                                                    ? QuorvEngine::ConstInstance(*object.AsObject())
                                                    : QuorvEngine::ConstInstance::Record(object.RecordData());
    for (const PBLClassDesc* section = desc; section != nullptr; section = section->m_parent) {
        WriteVarInt(uint64_t{section->classId});
        WriteProperties(instance, *section);
        WriteVarInt(uint64_t{0});
    }
    WriteVarInt(uint64_t{0});
}

// Follows the schema's property order. Empty slots and properties not bound to a member are passed
// over, and members without a value are left out by WriteData; since each property carries its id,
// the gaps do not confuse a reader.
void ProtoWriter::WriteProperties(QuorvEngine::ConstInstance object, const PBLClassDesc& classDesc)
{
    for (const std::unique_ptr<PBLPropertyDesc>& property : classDesc.properties) {
        if (property == nullptr || property->m_memberInfo == nullptr)
            continue;
        const PBMemberInfo& member = *property->m_memberInfo;
        WriteData(*property, member.GetValue(object), *member.m_type, classDesc, false, true, property->referenceType);
    }
}

void ProtoWriter::WriteHeaderIf(bool writeHeader, const PBLPropertyDesc& propertyDesc, WireType wireType)
{
    if (writeHeader)
        WriteHeader(propertyDesc.protoId, wireType);
}

// Must run before the header goes out, so that a refused container leaves no bytes behind. It
// checks the key and element types and descends into nested collections: a list of lists of kInt8
// is refused at the outermost list.
bool ProtoWriter::CanWriteElements(const TypeRef& type, const PBLPropertyDesc& propertyDesc,
                                   const PBLClassDesc& classDesc)
{
    // A container whose elements cannot be stored is left out whole: leaving out only its elements
    // would make the count it carries wrong for every reader.
    const TypeRef* parts[] = {type.key, type.element};
    for (const TypeRef* part : parts) {
        if (part == nullptr)
            continue;
        if (part->code == TypeCode::kInt8) {
            Output::ErrorMsg(fmt::format("Error, I don't know how to serialize {} for {}.{}", type.FullName(),
                                         classDesc.type() != nullptr ? classDesc.type()->name : classDesc.className,
                                         propertyDesc.name));
            return false;
        }
        if (part->IsCollection() && !CanWriteElements(*part, propertyDesc, classDesc))
            return false;
    }
    return true;
}

// Called in two ways. Members pass writeNulls false and writeHeader true: an absent one vanishes,
// the others carry their id. Elements, keys and entries pass the opposite: they are known by
// position alone, so an absent one must still produce something, or everything after it would be
// read out of place.
void ProtoWriter::WriteData(const PBLPropertyDesc& propertyDesc, const Value& value, const TypeRef& type,
                            const PBLClassDesc& classDesc, bool writeNulls, bool writeHeader,
                            std::string_view referenceType)
{
    if (value.IsNone() && !writeNulls)
        return;
    const std::string className = classDesc.type() != nullptr ? classDesc.type()->name
                                                              : ProtoHelpers::ShortName(classDesc.className);
    switch (type.code) {
    case TypeCode::kObject: {
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarLen);
        // The start is taken after the header, so the length inserted there sits between the
        // header and the body and counts only the body.
        const std::size_t start = m_buffer.size();
        WriteGenericObject(value);
        WriteSize(start);
        return;
    }
    case TypeCode::kDictionary:
    case TypeCode::kList:
    case TypeCode::kArray: {
        if (!CanWriteElements(type, propertyDesc, classDesc))
            return;
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarLen);
        const std::size_t start = m_buffer.size();
        if (type.code == TypeCode::kDictionary)
            WriteDictionary(value, propertyDesc, type, classDesc);
        else if (type.code == TypeCode::kList)
            WriteList(value, propertyDesc, type, classDesc);
        else
            WriteArray(value, propertyDesc, type, classDesc);
        // Written for elements as well, unlike the length of a class object further down: a list
        // inside a list carries its own length.
        WriteSize(start);
        return;
    }
    case TypeCode::kString:
        // Texts naming files relative to the base folders are stored as they are held.
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarLen);
        WriteString(value.AsString());
        return;
    default:
        break;
    }
    // Comes after the collections and strings on purpose. A collection of pointers has a reference
    // type too, but must be written as a container, whose elements then arrive here one by one; a
    // string stays text whatever its reference type. Only what remains is replaced by the id of
    // its target.
    if (!referenceType.empty()) {
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarLen);
        WriteReference(value, propertyDesc, classDesc);
        return;
    }
    switch (type.code) {
    case TypeCode::kDouble:
    case TypeCode::kFloat: {
        double real = 0;
        value.GetDouble(real);
        WriteHeaderIf(writeHeader, propertyDesc, WireType::k32bit);
        // Doubles are narrowed to 32 bits, so digits beyond float precision are lost.
        WriteFloat(static_cast<float>(real));
        return;
    }
    case TypeCode::kBool:
    case TypeCode::kUInt8:
    case TypeCode::kUInt16:
    case TypeCode::kUInt32:
    case TypeCode::kUInt64:
    case TypeCode::kEnum: {
        uint64_t number = 0;
        if (value.IsBool()) {
            number = value.AsBool() ? 1 : 0;
        } else if (const QuorvEngine::EnumValue* enumValue = value.AsEnum()) {
            // A plain cast would turn -1 into 18446744073709551615, so negative values end the
            // write instead.
            if (enumValue->value < 0)
                throw ProtoWriteError(fmt::format("Value {} of {}.{} cannot be stored as an unsigned number",
                                                  enumValue->value, className, propertyDesc.name));
            number = static_cast<uint64_t>(enumValue->value);
        } else if (!value.GetUInt64(number)) {
            throw ProtoWriteError(fmt::format("Value {} of {}.{} cannot be stored as an unsigned number",
                                              value.ToText(), className, propertyDesc.name));
        }
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarint);
        WriteVarInt(number);
        return;
    }
    case TypeCode::kInt16:
    case TypeCode::kInt32:
    case TypeCode::kInt64:
    case TypeCode::kChar: {
        int64_t number = 0;
        // Character 0xFFFF becomes -1 and so takes the negative path below, while 0x0041 stays 65.
        if (const char16_t* character = value.TryGet<char16_t>())
            number = static_cast<int16_t>(*character);  // characters count as signed 16-bit numbers
        else
            value.GetInt64(number);
        // The header tells a reader which of the two number forms follows, so a member can use the
        // plain one when it is not negative. An element has no header to tell them apart and takes
        // the Z form whatever its sign: 5 is a plain varint as a member but a Z varint in a list.
        if (number >= 0 && writeHeader) {
            WriteHeader(propertyDesc.protoId, WireType::kVarint);
            WriteVarInt(number);
        } else {
            WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarintZ);
            WriteVarIntZ(number);
        }
        return;
    }
    case TypeCode::kClass:
    case TypeCode::kRecord: {
        // Reached only with writeNulls set, and the calls that set it ask for no header, so the
        // bare 0 of an absent object is enough.
        if (value.IsNone()) {  // an absent element
            WriteVarInt(uint64_t{0});
            return;
        }
        const QuorvEngine::TypeInfo* runtimeType = ObjectTypeOf(value);
        // Objects are described by their own class, which may derive from the declared one.
        const QuorvEngine::TypeInfo* described = runtimeType != nullptr ? runtimeType : type.type();
        if (described == nullptr || m_schema->GetClassDesc(*described) == nullptr) {
            Output::ErrorMsg(fmt::format("Error writing property {}.{} undefined type {}", classDesc.className,
                                         propertyDesc.name, described != nullptr ? described->name : type.Name()));
            // An element still takes its place, as an absent object, so that the count stays right.
            if (!writeHeader)
                WriteVarInt(uint64_t{0});
            return;
        }
        WriteHeaderIf(writeHeader, propertyDesc, WireType::kVarLen);
        const std::size_t start = m_buffer.size();
        WriteObject(value);
        // An element goes without a length, because the closing 0 of WriteObject marks its end.
        if (writeHeader)
            WriteSize(start);
        return;
    }
    default:
        Output::ErrorMsg(fmt::format("Error, I don't know how to serialize {} for {}.{}", type.FullName(), className,
                                     propertyDesc.name));
        return;
    }
}

// Writes a value whose declared type says nothing about its content: a tag first, then a payload
// whose form depends on the tag alone. Even a value that cannot be stored gets a tag, so this
// always writes at least one varint and a list of such values keeps its count.
void ProtoWriter::WriteGenericObject(const Value& value)
{
    // An absent value reads back as absent.
    if (value.IsNone()) {
        WriteVarInt(uint64_t{static_cast<uint8_t>(GenericTypeIds::kInvalid)});
        return;
    }
    // Tried before the switch, so objects and records that the schema describes are written whole
    // with their class ids. Those it does not describe go on to the switch.
    if (const QuorvEngine::TypeInfo* type = ObjectTypeOf(value); type != nullptr && m_schema->GetClassDesc(*type)) {
        WriteVarInt(uint64_t{static_cast<uint8_t>(GenericTypeIds::kKnownType)});
        WriteObject(value);
        return;
    }
    const auto tag = [this](GenericTypeIds id) { WriteVarInt(uint64_t{static_cast<uint8_t>(id)}); };
    int64_t number = 0;
    switch (value.kind()) {
    case ValueKind::kDouble:
        tag(GenericTypeIds::kDouble);
        // The tag still says kDouble, but only 32 bits are stored, so the value comes back with
        // float precision.
        WriteFloat(static_cast<float>(*value.TryGet<double>()));
        return;
    case ValueKind::kFloat:
        tag(GenericTypeIds::kFloat);
        WriteFloat(*value.TryGet<float>());
        return;
    case ValueKind::kVector4: {
        const QuorvEngine::Vector4& v = *value.TryGet<QuorvEngine::Vector4>();
        tag(GenericTypeIds::kVector4);
        WriteFloat(v.x);
        WriteFloat(v.y);
        WriteFloat(v.z);
        WriteFloat(v.w);
        return;
    }
    case ValueKind::kVector3: {
        const QuorvEngine::Vector3& v = *value.TryGet<QuorvEngine::Vector3>();
        tag(GenericTypeIds::kVector3);
        WriteFloat(v.x);
        WriteFloat(v.y);
        WriteFloat(v.z);
        return;
    }
    case ValueKind::kVector2: {
        const QuorvEngine::Vector2& v = *value.TryGet<QuorvEngine::Vector2>();
        tag(GenericTypeIds::kVector2);
        WriteFloat(v.x);
        WriteFloat(v.y);
        return;
    }
    case ValueKind::kQuaternion: {
        const QuorvEngine::Quaternion& q = *value.TryGet<QuorvEngine::Quaternion>();
        tag(GenericTypeIds::kQuaternion);
        WriteFloat(q.x);
        WriteFloat(q.y);
        WriteFloat(q.z);
        WriteFloat(q.w);
        return;
    }
    case ValueKind::kColor32: {
        // Stored red, green, blue, alpha: the order in which the readers take the bytes.
        const QuorvEngine::Color32& c = *value.TryGet<QuorvEngine::Color32>();
        tag(GenericTypeIds::kColor);
        // WriteUInt32 puts the lowest byte first, so red must be in the lowest bits: r 0x11, g
        // 0x22, b 0x33, a 0x44 give 0x44332211, stored as 11 22 33 44.
        WriteUInt32(static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                    (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24));
        return;
    }
    case ValueKind::kUInt64:
        tag(GenericTypeIds::kUInt64);
        WriteVarInt(*value.TryGet<uint64_t>());
        return;
    case ValueKind::kUInt32:
        tag(GenericTypeIds::kUInt32);
        WriteVarInt(uint64_t{*value.TryGet<uint32_t>()});
        return;
    case ValueKind::kUInt16:
        tag(GenericTypeIds::kUInt16);
        WriteVarInt(uint64_t{*value.TryGet<uint16_t>()});
        return;
    case ValueKind::kBool:
        tag(GenericTypeIds::kBool);
        WriteVarInt(uint64_t{value.AsBool() ? 1u : 0u});
        return;
    case ValueKind::kUInt8:
        tag(GenericTypeIds::kByte);
        WriteVarInt(uint64_t{*value.TryGet<uint8_t>()});
        return;
    // Signed numbers: the plain varint of the 64-bit two's complement, which is how the readers take them.
    case ValueKind::kInt64:
    case ValueKind::kInt32:
    case ValueKind::kInt16:
        value.GetInt64(number);
        tag(value.kind() == ValueKind::kInt64   ? GenericTypeIds::kInt64
            : value.kind() == ValueKind::kInt32 ? GenericTypeIds::kInt32
                                                : GenericTypeIds::kInt16);
        WriteVarInt(number);
        return;
    case ValueKind::kChar:
        tag(GenericTypeIds::kChar);
        // Goes through int16_t as in WriteData, but stays a plain varint when negative, because
        // the tag leaves no choice of form.
        WriteVarInt(int64_t{static_cast<int16_t>(*value.TryGet<char16_t>())});
        return;
    case ValueKind::kEnum:
        // No tag takes an enumeration back, so it is stored as the tag that reads as no value.
        tag(GenericTypeIds::kInvalid);
        return;
    default:
        Output::ErrorMsg(fmt::format("Error, I don't know how to serialize generic property {}", ValueTypeFullName(value)));
        tag(GenericTypeIds::kInvalidType);
        return;
    }
}

// Writes the count, then the elements without headers. An empty list member is still stored, as a
// header, length 1 and count 0, whereas an absent one was left out by WriteData; the two therefore
// stay distinct.
void ProtoWriter::WriteList(const Value& value, const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                            const PBLClassDesc& classDesc)
{
    DepthGuard depth(m_depth);
    const QuorvEngine::ValueList* list = value.AsList();
    if (list == nullptr || list->empty()) {
        WriteVarInt(uint64_t{0});
        return;
    }
    WriteVarInt(uint64_t{list->size()});
    for (const Value& element : *list)
        WriteData(propertyDesc, element, *type.element, classDesc, true, false, propertyDesc.referenceType);
}

// Writes the number of dimensions, the length of each, then the elements. An array of 2 rows and 3
// columns gives 2, 2, 3 and six elements in the order [0][0], [0][1], [0][2], [1][0], [1][1],
// [1][2]. A value that holds no list counts as an array of length 0.
void ProtoWriter::WriteArray(const Value& value, const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                             const PBLClassDesc& classDesc)
{
    DepthGuard depth(m_depth);
    static const QuorvEngine::ValueList s_empty;
    const QuorvEngine::ValueList* list = value.AsList() != nullptr ? value.AsList() : &s_empty;
    if (type.rank != 2) {
        WriteVarInt(uint64_t{1});
        WriteVarInt(uint64_t{list->size()});
        for (const Value& element : *list)
            WriteData(propertyDesc, element, *type.element, classDesc, true, false, propertyDesc.referenceType);
        return;
    }
    // Rows of equal length, as the registry gives two-dimensional arrays; the last index runs fastest.
    const QuorvEngine::ValueList* first = list->empty() ? nullptr : (*list)[0].AsList();
    // The first row sets the width for all: the count of elements must be rows times columns, so a
    // shorter row is filled up with absent values and nothing beyond the width is written.
    const std::size_t columns = first != nullptr ? first->size() : 0;
    WriteVarInt(uint64_t{2});
    WriteVarInt(uint64_t{list->size()});
    WriteVarInt(uint64_t{columns});
    for (const Value& rowValue : *list) {
        const QuorvEngine::ValueList* row = rowValue.AsList();
        for (std::size_t c = 0; c < columns; ++c)
            WriteData(propertyDesc, row != nullptr && c < row->size() ? (*row)[c] : Value(), *type.element, classDesc,
                      true, false, propertyDesc.referenceType);
    }
}

// Stands in for an object by its unique id, both for dictionary keys and for references. The
// object's own interface is asked first, then the host.
void ProtoWriter::WriteObjectKey(const Value& key, const PBLPropertyDesc& propertyDesc, const PBLClassDesc& classDesc)
{
    const QuorvEngine::Reflected* object = key.AsObject();
    // A dynamic_cast of null gives null, so a missing object passes through here, and the null
    // test below keeps it from the host.
    if (const auto* withId = dynamic_cast<const IHasUniqueId*>(object)) {
        WriteString(withId->uniqueId());
        return;
    }
    // Data objects carry their id without knowing this format.
    std::string uniqueId;
    if (IPBLObjectHost* host = IPBLObjectHost::Current(); object != nullptr && host->GetUniqueId(*object, uniqueId)) {
        WriteString(uniqueId);
        return;
    }
    Output::ErrorMsg(fmt::format("Error, pointed to object must implement IHasUniqueId   Property: {}  Class: {}",
                                 propertyDesc.name, classDesc.type() != nullptr ? classDesc.type()->fullName : classDesc.className));
    // A string goes out even after the error, because the caller has already written a header or a
    // count that promises one.
    WriteString("");
}

// Writes the count, then key and entry in turn, in the table's own order. Unlike elements of lists
// and arrays, neither is given the property's reference type, so class entries are written whole;
// only class keys are reduced to their ids.
void ProtoWriter::WriteDictionary(const Value& value, const PBLPropertyDesc& propertyDesc, const TypeRef& type,
                                  const PBLClassDesc& classDesc)
{
    DepthGuard depth(m_depth);
    const QuorvEngine::ValueTable* table = value.AsTable();
    if (table == nullptr || table->empty()) {
        WriteVarInt(uint64_t{0});
        return;
    }
    WriteVarInt(uint64_t{table->size()});
    const bool objectKeys = type.key->code == TypeCode::kClass;
    for (const auto& [key, entry] : table->entries()) {
        if (objectKeys)
            WriteObjectKey(key, propertyDesc, classDesc);
        else
            WriteData(propertyDesc, key, *type.key, classDesc, true, false, {});
        WriteData(propertyDesc, entry, *type.element, classDesc, true, false, {});
    }
}

void ProtoWriter::WriteReference(const Value& target, const PBLPropertyDesc& propertyDesc,
                                 const PBLClassDesc& classDesc)
{
    // Mostly a null element of a pointer collection, which must keep its place; an absent pointer
    // member was already dropped at the top of WriteData.
    if (target.AsObject() == nullptr) {
        WriteString("");
        return;
    }
    WriteObjectKey(target, propertyDesc, classDesc);
}

ProtoWriter::ProtoWriter()
{
    m_buffer.reserve(c_initialCapacity);
}

void ProtoWriter::WriteHeader(int32_t id, WireType wireType)
{
    WriteVarInt(PBLFormat::MakeHeader(static_cast<uint32_t>(id), wireType));
    m_currentWireType = wireType;
}

// Seven bits per byte, lowest first, with the high bit set while more follow. For 300 the first
// byte is 0xAC (the low seven bits 0x2C plus 0x80) and the second is 300 >> 7 = 2. Zero still
// gives one byte.
void ProtoWriter::PackInt(uint64_t value, std::vector<uint8_t>& bytes)
{
    while (value >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(value));
}

// Inserts the varint length of everything from offset to the end, moving those bytes back. With
// offset 10 and 300 bytes behind it, two length bytes land at 10 and 11 and the body starts at 12.
// Inner bodies must be closed before outer ones: an outer length then counts the inner length
// bytes, and outer offsets stay valid because insertions happen at or behind them.
void ProtoWriter::WriteSize(std::size_t offset)
{
    uint8_t size[PBLFormat::c_maxVarintBytes];
    uint64_t value = m_buffer.size() - offset;
    std::size_t length = 0;
    while (value >= 0x80) {
        size[length++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    size[length++] = static_cast<uint8_t>(value);
    m_buffer.insert(m_buffer.begin() + static_cast<std::ptrdiff_t>(offset), size, size + length);
}

// Shifting fixes the order as lowest byte first, whatever the byte order of the machine.
void ProtoWriter::WriteUInt32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ProtoWriter::WriteUInt64(uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        m_buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies the bit pattern, so negative zero and NaN payloads are kept; 1.0f is 0x3F800000 and is
// stored as 00 00 80 3F.
void ProtoWriter::WriteFloat(float value)
{
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

// The length counts bytes, not characters, and no terminator follows, so a text may contain zero
// bytes.
void ProtoWriter::WriteString(std::string_view text)
{
    WriteVarInt(static_cast<uint64_t>(text.size()));
    m_buffer.insert(m_buffer.end(), text.begin(), text.end());
}

// Has to come first in a cleared buffer, since Serialize inserts the root's length at the fixed
// offset c_magicSize.
void ProtoWriter::WriteMagic()
{
    for (uint8_t byte : PBLFormat::c_magic)
        m_buffer.push_back(byte);
}

// Appends zero bytes as filler; a count of zero or less leaves the buffer unchanged, which also
// keeps a negative count from becoming a huge size_t.
void ProtoWriter::SkipBytes(int32_t count)
{
    if (count > 0)
        m_buffer.insert(m_buffer.end(), static_cast<std::size_t>(count), uint8_t{0});
}

} // namespace ProtoBufLike
