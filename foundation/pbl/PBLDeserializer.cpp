/*
 * Drives the generated readers over a byte stream and undoes their side effects when the data
 * turns out bad. DeserializeFromBytes opens a record for the read, and ReadObjectOwned reads one
 * object and logs its registration and completion there. The marks ReadObjectOwned takes
 * beforehand let Drop remove a whole subtree from the record, the host and the fix-up queue.
 * Sections whose class is found only at run time go through ReadPropertiesFallback, which turns to
 * ReadPropertiesIntoNothing when no object can take them. The record is reached through a
 * thread-local pointer, which is null outside DeserializeFromBytes, and then nothing is recorded.
 */
#include "foundation/pbl/PBLDeserializer.h"

#include "foundation/output/Output.h"
#include "foundation/pbl/PBLNumbering.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include <fmt/format.h>

using CommonTools::Output;
using QuorvEngine::Reflected;
using QuorvEngine::Value;

namespace ProtoBufLike {

namespace {

// What the read in progress has registered and completed, so that a failed read can take its
// registrations back and a read that succeeded can hand its objects on. Reads may nest (a loader
// called from a setter), so each entry point keeps its own record and puts the outer one back.
struct ReadRecord {
    std::vector<std::pair<std::string, const Reflected*>> registered;
    // Non-owning. An object is appended once its own chain is read, so nested objects stand before
    // the object that holds them.
    std::vector<Reflected*> completed;
};

thread_local ReadRecord* s_record = nullptr;

// Installs a record for its own lifetime and restores the previous one on every exit, exceptions
// included. A nested read moves the pointer from the outer record to the inner one and back.
class RecordScope {
public:
    explicit RecordScope(ReadRecord& record) : m_previous(s_record) { s_record = &record; }
    ~RecordScope() { s_record = m_previous; }
    // A copy would restore the pointer a second time, possibly to a record that is already gone.
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

private:
    ReadRecord* m_previous;
};

// Takes back the registrations from index from onward, newest first, then shortens the record.
// With 5 entries and from = 3 it unregisters entry 4, then 3, and keeps 0 to 2.
void Unregister(IPBLObjectHost* host, ReadRecord& record, std::size_t from)
{
    if (host != nullptr)
        for (std::size_t i = record.registered.size(); i-- > from;)
            host->UnregisterObject(record.registered[i].first, record.registered[i].second);
    // The min keeps resize from growing the list with empty entries when from lies past its end.
    record.registered.resize(std::min(from, record.registered.size()));
}

// Objects held in a member of the universal object type are read through the generated reader.
Value ReadKnownGenericObject(ProtoReader& reader, Reflected* parent)
{
    // With readSize false the reader must already stand at the class id. A parent that is no tree
    // node becomes null here.
    return PBLDeserializer::ReadObject(reader, false, dynamic_cast<DataEditor::EditableDataObjectTreed*>(parent));
}

// Initialised for its side effect: the comma expression installs the callback during static
// initialisation and then yields true.
const bool s_installed = (ProtoReader::SetGeneratedObjectReader(&ReadKnownGenericObject), true);

} // namespace

std::unique_ptr<Reflected> PBLDeserializer::DeserializeFromBytes(std::span<const uint8_t> data)
{
    (void)s_installed;
    ProtoReader pr(data);
    if (!pr.isValid()) {
        Output::ErrorMsg("Error, attempting to deserialize something that isn't protobuffer data");
        return nullptr;
    }
    // Declared outside the try block so that the handler can still see what was registered.
    ReadRecord record;
    const RecordScope scope(record);
    IPBLObjectHost* host = pr.objectHost();
    try {
        OwnedRead root = ReadObjectOwned(pr, true, nullptr);
        // No object without an exception means a size or class id of 0, an unknown class or a
        // value class. Fix-ups queued on the way are still dropped.
        if (root.object == nullptr) {
            Drop(pr, root);
            return nullptr;
        }
        // Asset records go first: the fix-ups hand objects they carry over to the registry's queue.
        if (host != nullptr)
            for (Reflected* completed : record.completed)
                host->ObjectRead(*completed);
        pr.CommitPendingFixups();
        return std::move(root.object);
    } catch (const std::exception& e) {
        // The objects went with the unwound read; their registrations go by id and address.
        Unregister(host, record, 0);
        // Queued entries point at owners that are destroyed by now, so none of them may reach a
        // later commit.
        pr.DiscardPendingFixups();
        Output::ErrorMsg("Error deserializing from bytes");
        Output::ErrorMsg(e.what());
        return nullptr;
    }
}

// An owned object takes precedence. Otherwise the result is what a value class wrote into value,
// or the untouched default when there was nothing to read.
Value PBLDeserializer::ReadObject(ProtoReader& pr, bool readSize, DataEditor::EditableDataObjectTreed* parent)
{
    Value value;
    OwnedRead read = ReadObjectOwned(pr, readSize, parent, &value);
    if (read.object != nullptr)
        return Value::FromOwned(std::move(read.object));
    return value;
}

PBLDeserializer::OwnedRead PBLDeserializer::ReadObjectOwned(ProtoReader& pr, bool readSize,
                                                           DataEditor::EditableDataObjectTreed* parent, Value* value)
{
    OwnedRead read;
    // The marks must be taken before anything nested is read. If 4 registrations exist now and the
    // subtree adds 3, Drop cuts the list back to 4.
    read.registeredMark = s_record != nullptr ? s_record->registered.size() : 0;
    read.completedMark = s_record != nullptr ? s_record->completed.size() : 0;
    read.fixupMark = pr.pendingFixups().size();

    const ProtoReader::NestingGuard nesting(pr);
    const int32_t size = readSize ? pr.ReadSize() : 0;
    // A size of 0 is the whole encoding of "no object": no class id follows, so reading on would
    // eat the next item.
    if (readSize && size == 0)
        return read;
    const uint64_t rawId = pr.ReadVarUInt();
    if (rawId == 0)
        return read;
    const uint32_t classId = ToClassId(rawId);
    read.object = CreateAndRead(classId, pr, parent);
    if (read.object == nullptr) {
        // A value where an object belongs is read and dropped.
        if (ReadValueClass(classId, pr, value))
            return read;
        WarnUnknownClass(rawId);
        // Without a size prefix size is 0 and the length is unknown, so the skip has to go by the
        // class data itself.
        if (size >= 1)
            pr.SkipObject(size);
        else
            pr.SkipClass();
        return read;
    }
    if (IPBLObjectHost* host = pr.objectHost()) {
        std::string registeredId;
        // Only a registration the host confirms is recorded, so a rollback does not touch an entry
        // this read did not make.
        if (host->RegisterObject(*read.object, registeredId) && s_record != nullptr)
            s_record->registered.emplace_back(std::move(registeredId), read.object.get());
    }
    if (s_record != nullptr)
        s_record->completed.push_back(read.object.get());
    return read;
}

// Takes back a subtree read by ReadObjectOwned. The object is destroyed last, after the registry
// and the fix-up queue have let go of it.
void PBLDeserializer::Drop(ProtoReader& pr, OwnedRead& read)
{
    // Everything recorded since the object's read began belongs to its subtree, which goes with it.
    if (s_record != nullptr) {
        Unregister(pr.objectHost(), *s_record, read.registeredMark);
        // The test keeps resize from padding the list with null pointers, which the loop over
        // completed objects would dereference.
        if (read.completedMark < s_record->completed.size())
            s_record->completed.resize(read.completedMark);
    }
    pr.DiscardPendingFixupsFrom(read.fixupMark);
    read.object.reset();
}

void PBLDeserializer::ReadPropertiesFallback(ProtoReader& pr, Reflected* obj, uint32_t classId)
{
    // Each step of a chain that keeps naming other classes nests one level deeper, so hostile data
    // meets the depth limit instead of the end of the stack.
    const ProtoReader::NestingGuard nesting(pr);
    if (classId == 0) {
        Output::WarningMsg("Warning unknown class ID 0");
        return;
    }
    const PBLNumberedClass* numbered = PBLNumbering::Find(classId);
    // A numbered class whose properties are not described yet cannot be read: its section is passed
    // over like that of an unknown class.
    if (numbered == nullptr || !numbered->hasReader) {
        WarnUnknownClass(classId);
        pr.SkipClass();
        return;
    }
    // There is nowhere to put the value, but it must still be read to move the cursor past it.
    if (numbered->creation == PBLCreation::kValue) {
        ReadValueClass(classId, pr, nullptr);
        return;
    }
    // When ReadPropertiesOf returns false it must not have consumed anything, because the same
    // section is then read from its start.
    if (obj != nullptr && ReadPropertiesOf(classId, pr, *obj))
        return;
    ReadPropertiesIntoNothing(pr, classId);
}

// Follows the expected parents in a loop, so a regular chain of any length uses no extra nesting
// depth. Only a mismatch goes back through ReadPropertiesFallback and costs a level.
void PBLDeserializer::ReadPropertiesIntoNothing(ProtoReader& pr, uint32_t classId)
{
    const PBLNumberedClass* numbered = PBLNumbering::Find(classId);
    while (numbered != nullptr) {
        int32_t id = 0;
        WireType wireType = WireType::kNone;
        for (pr.ReadHeaderOrZero(id, wireType); id != 0; pr.ReadHeaderOrZero(id, wireType)) {
            // Fail does not return, so only ids the class does not list reach SkipProperty.
            if (const PBLNumberedProperty* property = PBLNumbering::FindProperty(*numbered, id))
                pr.Fail(fmt::format("Property {}.{} is in a section of an object that is no {}", numbered->fullName,
                                    property->member, numbered->fullName));
            pr.SkipProperty(wireType);
        }
        const uint64_t next = pr.ReadVarUInt();
        if (numbered->expectedParent == 0) {
            if (next != 0) {
                WarnNoParent(numbered->fullName);
                pr.SkipClass();
            }
            return;
        }
        const PBLNumberedClass* parent = PBLNumbering::Find(numbered->expectedParent);
        // For a class that expects parent 3, a 3 continues the loop, while a 5 is reported and
        // read as class 5. A 0 is reported here and again as class ID 0 by the fallback.
        if (next != numbered->expectedParent) {
            WarnDifferentParent(parent->fullName);
            ReadPropertiesFallback(pr, nullptr, ToClassId(next));
            return;
        }
        numbered = parent;
    }
}

uint32_t PBLDeserializer::BeginValueObject(ProtoReader& pr, bool readSize, uint32_t expectedClassId,
                                           const char* className)
{
    if (readSize && pr.ReadSize() == 0)
        pr.Fail(fmt::format("A {} value is missing", className));
    const uint64_t classId = pr.ReadVarUInt();
    if (classId == 0)
        pr.Fail(fmt::format("A {} value is missing", className));
    // Compared in 64 bits: with 12 expected, 4294967308 is refused, though cut to 32 bits it would
    // be 12.
    if (classId != expectedClassId)
        pr.Fail(fmt::format("A {} value holds an object of class {}", className, classId));
    return expectedClassId;
}

// A missing member is logged and gives null instead of ending the read. QueueKeyFixup later
// refuses such a null.
const QuorvEngine::MemberInfo* PBLDeserializer::FixupMember(const QuorvEngine::TypeInfo& type, const char* name)
{
    const QuorvEngine::MemberInfo* member = type.FindMember(name);
    if (member == nullptr)
        Output::ErrorMsg(fmt::format("Error, {} has no member {}: references to it are never fixed up", type.fullName, name));
    return member;
}

// The entry keeps the owner by address, so the owner must live until the queue is committed or
// discarded.
void PBLDeserializer::QueueKeyFixup(ProtoReader& pr, std::string id, Reflected& owner,
                                    const QuorvEngine::MemberInfo* member, Value value)
{
    if (member == nullptr)
        pr.Fail(fmt::format("An entry of {} cannot wait for its key {}: the dictionary has no member to complete",
                            owner.GetType().fullName, id));
    PBLFixupEntry entry;
    entry.m_objectId = std::move(id);
    entry.m_objTofixup = &owner;
    entry.m_pi = member;
    entry.m_linkedObject = std::move(value);
    pr.QueueFixup(std::move(entry));
}

void PBLDeserializer::FailDuplicateKey(ProtoReader& pr, const std::string& key)
{
    pr.Fail(fmt::format("The dictionary key {} appears twice", key));
}

// Clamps instead of truncating: 4294967297 becomes 4294967295, where a plain cast would turn it
// into class 1.
uint32_t PBLDeserializer::ToClassId(uint64_t id)
{
    return id > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(id);
}

// Takes 64 bits so that ReadObjectOwned can log an oversized id as it stood in the stream.
void PBLDeserializer::WarnUnknownClass(uint64_t classId)
{
    Output::WarningMsg(fmt::format("Warning unknown class {}", classId));
}

void PBLDeserializer::WarnDifferentParent(const char* expectedParent)
{
    Output::WarningMsg(fmt::format(
        "Warning, class {} has a different parent than the data description. This may cause problems", expectedParent));
}

void PBLDeserializer::WarnNoParent(const char* className)
{
    Output::Msg(fmt::format("Warning, class {} has no defined parent, this code should be unreachable", className));
}

} // namespace ProtoBufLike
