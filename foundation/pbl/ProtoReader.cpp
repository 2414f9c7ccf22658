/*
 * Reads PBL data from a byte buffer through one moving cursor: numbers, text, tagged generic
 * values, pointers between objects, and the skipping of what a caller does not want. A pointer
 * whose target is not registered yet becomes a fix-up held in the reader, until
 * CommitPendingFixups hands it to the object host or a discard drops it. Readers are listed per
 * thread, so that the death of a data object removes the fix-ups that involve it. Damaged data
 * ends the read through Fail, while an unexpected wire type is only reported. Check the validity
 * flag before reading, and call ReadSize before SkipObject, which counts from the position it
 * records.
 */
#include "foundation/pbl/ProtoReader.h"

#include <iterator>

#include "foundation/data/EditableDataObject.h"

#include "foundation/files/FileUtils.h"
#include "foundation/files/Utf8.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/GenericTypeIds.h"
#include "foundation/pbl/ProtoReadError.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <bit>
#include <cstring>
#include <exception>
#include <limits>

#include <fmt/format.h>

using CommonTools::Output;

namespace ProtoBufLike {

namespace {

// Shared by the readers of the whole process. While it is null, known-type values are passed over
// and come back empty.
ProtoReader::GeneratedObjectReader s_generatedObjectReader = nullptr;

// True when the bytes are well-formed UTF-8, so that they can be taken as they are. Plain ASCII, by
// far the most common text in story data, is settled by the first loop alone.
bool IsWellFormedUtf8(const uint8_t* bytes, std::size_t count)
{
    // Collects the bits of the whole text, so a single test after the loop tells whether some byte
    // had its top bit set.
    uint8_t high = 0;
    for (std::size_t i = 0; i < count; ++i)
        high |= bytes[i];
    if (high < 0x80)
        return true;

    const std::string_view text(reinterpret_cast<const char*>(bytes), count);
    std::size_t pos = 0;
    while (pos < count) {
        const std::size_t start = pos;
        // The decoder moves pos on, so start and pos enclose the bytes this code point came from.
        const char32_t cp = CommonTools::Utils::NextCodePoint(text, pos);
        // The decoder answers U+FFFD for a malformed sequence; a real U+FFFD is the three bytes EF BF BD.
        if (cp == CommonTools::Utils::c_replacementCharacter && text.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

} // namespace

namespace {

// The readers alive on this thread, so that a data object dropped in the middle of a read can take
// the read's pending fix-ups into it (or carrying it) along before anything follows them.
thread_local std::vector<ProtoReader*> t_liveReaders;

void DropFixupsOf(const QuorvEngine::Reflected* dying)
{
    for (ProtoReader* reader : t_liveReaders)
        reader->DiscardPendingFixupsInvolving(dying);
}

// Initialising this flag installs the watcher as a side effect; the comma expression then yields
// true.
const bool s_watching = (DataEditor::EditableDataObject::s_destructionWatcher = &DropFixupsOf, true);

} // namespace

// The host is taken once, here; a host that becomes current later is not picked up by this reader.
ProtoReader::ProtoReader() : m_objectHost(IPBLObjectHost::Current())
{
    (void)s_watching;
    t_liveReaders.push_back(this);
}

ProtoReader::ProtoReader(std::span<const uint8_t> data) : m_objectHost(IPBLObjectHost::Current())
{
    t_liveReaders.push_back(this);
    SetBuffer(data);
    Validate();
}

// The list belongs to the thread, so a reader must be destroyed on the thread that created it, or
// its address stays behind in the other list.
ProtoReader::~ProtoReader() { std::erase(t_liveReaders, this); }

void ProtoReader::DiscardPendingFixups()
{
    // The entries leave the member list before they are destroyed. If releasing one destroys a
    // data object, the watcher calls back into this reader and finds a list that is already
    // consistent.
    std::vector<PBLFixupEntry> dropped;
    dropped.swap(m_pendingFixups);
}

// Rolls back to an earlier length of the list: with five entries and a count of 3, the first three
// stay and the last two are dropped. A count at or above the current length changes nothing.
void ProtoReader::DiscardPendingFixupsFrom(std::size_t count)
{
    if (count >= m_pendingFixups.size())
        return;
    std::vector<PBLFixupEntry> dropped(std::make_move_iterator(m_pendingFixups.begin() + static_cast<std::ptrdiff_t>(count)),
                                       std::make_move_iterator(m_pendingFixups.end()));
    // Cuts off the moved-from entries while their contents still live in the local list, which is
    // destroyed last.
    m_pendingFixups.resize(count);
}

void ProtoReader::DiscardPendingFixupsInvolving(const QuorvEngine::Reflected* dying)
{
    // Addresses only: the object is being destroyed.
    const auto involves = [dying](const PBLFixupEntry& entry) {
        // An entry depends on the object as the one to be fixed, as the owner around it, or as the
        // linked value. The kind is tested first, so that only an object value is read as an
        // object.
        return entry.m_objTofixup == dying || entry.m_owner == dying ||
               (entry.m_linkedObject.kind() == QuorvEngine::ValueKind::kObject && entry.m_linkedObject.AsObject() == dying);
    };
    std::vector<PBLFixupEntry> dropped;
    // Compacts in place and keeps the order: for A, X, B with X involved, X moves to the dropped
    // list and B moves into its slot.
    auto kept = m_pendingFixups.begin();
    for (auto it = m_pendingFixups.begin(); it != m_pendingFixups.end(); ++it) {
        if (involves(*it))
            dropped.push_back(std::move(*it));
        else {
            // Moving an entry onto itself could empty it, so entries already in place are left
            // alone.
            if (kept != it)
                *kept = std::move(*it);
            ++kept;
        }
    }
    m_pendingFixups.erase(kept, m_pendingFixups.end());
}

void ProtoReader::SetBuffer(std::span<const uint8_t> data)
{
    // Positions are 32-bit; a larger buffer cannot be addressed and is treated as no buffer at all.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        Output::ErrorMsg("ProtoReader: PBL data of {0} bytes is too large to read", data.size());
        data = {};
    }
    // The bytes are viewed and not copied, so they must outlive their use by the reader. Pending
    // fix-ups and the validity flag are left as they were; Validate has to follow to renew the
    // flag.
    m_buffer = data;
    m_bufferPos = 0;
    m_afterSizePos = 0;
    m_depth = 0;
}

void ProtoReader::Validate()
{
    // The cursor goes past the magic even when the magic does not match, so the flag and not the
    // position tells whether reading may begin.
    m_bufferPos = static_cast<int32_t>(PBLFormat::c_magicSize);
    m_isValid = IsProtoData(m_buffer);
}

bool ProtoReader::IsProtoData(std::span<const uint8_t> data)
{
    // The size is tested before the compare, which would otherwise read beyond a short buffer.
    return data.data() != nullptr && data.size() >= PBLFormat::c_magicSize &&
           std::memcmp(data.data(), PBLFormat::c_magic, PBLFormat::c_magicSize) == 0;
}

// Null means that the file could not be read or an exception was raised. A file without the magic
// still gives a reader, marked as not valid.
std::unique_ptr<ProtoReader> ProtoReader::CreateFromFile(std::string_view filename)
{
    try {
        std::vector<uint8_t> bytes;
        if (!FileUtils::ReadByteFile(filename, bytes)) {
            Output::ErrorMsg(fmt::format("Error creating ProtoReader from file {}", filename));
            return nullptr;
        }
        auto reader = std::make_unique<ProtoReader>();
        // The reader takes the bytes over before the view is made, so the view refers to storage
        // that lives as long as the reader.
        reader->m_ownedBuffer = std::move(bytes);
        reader->SetBuffer(reader->m_ownedBuffer);
        reader->Validate();
        return reader;
    } catch (const std::exception& e) {
        Output::ErrorMsg(fmt::format("Error creating ProtoReader from file {}", filename));
        Output::ErrorMsg(e.what());
        return nullptr;
    }
}

std::unique_ptr<ProtoReader> ProtoReader::CreateFromBytes(std::span<const uint8_t> data)
{
    try {
        // Unlike the file version, this reader does not own its bytes; the caller keeps them
        // alive.
        return std::make_unique<ProtoReader>(data);
    } catch (const std::exception& e) {
        Output::ErrorMsg("Error creating ProtoReader from bytes");
        Output::ErrorMsg(e.what());
        Output::ErrorMsg("  at ProtoReader.CreateFromBytes");
        return nullptr;
    }
}

// Each byte gives seven bits, lowest group first, and a set top bit means that another byte
// follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
uint64_t ProtoReader::ReadVarUIntSlow()
{
    uint64_t result = 0;
    int shift = 0;
    // With ten bytes left no byte of the varint can be past the end, so only the short tail of a
    // buffer pays for a check per byte.
    if (BytesRemaining() >= static_cast<std::size_t>(PBLFormat::c_maxVarintBytes)) {
        const uint8_t* p = m_buffer.data() + static_cast<uint32_t>(m_bufferPos);
        for (int i = 0; i < PBLFormat::c_maxVarintBytes; ++i) {
            const uint8_t byte = p[i];
            result |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) {
                // The cursor moves only once the last byte is found, so a failure below reports
                // the position where the varint starts.
                m_bufferPos += i + 1;
                return result;
            }
            shift += 7;
        }
        Fail("Malformed varint (more than 10 bytes)");
    }
    for (int i = 0; i < PBLFormat::c_maxVarintBytes; ++i) {
        const uint8_t byte = *Take(1);
        // The tenth byte holds bit 63 only; anything above it is lost, as the format says.
        result |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return result;
        shift += 7;
    }
    // Eleven or more bytes is no varint a writer produces: the data is damaged.
    m_bufferPos -= PBLFormat::c_maxVarintBytes;
    // The ten single-byte steps were undone first, so this message also names the start of the
    // varint.
    Fail("Malformed varint (more than 10 bytes)");
}

int32_t ProtoReader::ReadSize()
{
    const auto size = static_cast<int32_t>(ReadVarInt());
    // SkipObject counts from this mark. The next ReadSize overwrites it, so a caller that reads
    // nested sizes cannot rely on the outer mark afterwards.
    m_afterSizePos = m_bufferPos;
    if (size < 0 || static_cast<std::size_t>(size) > BytesRemaining())
        Fail(fmt::format("Size {} runs past the end of the PBL data ({} bytes remain)", size, BytesRemaining()));
    return size;
}

float ProtoReader::ReadFloat()
{
    return std::bit_cast<float>(ReadU32());
}

std::string ProtoReader::ReadString()
{
    const uint64_t length = ReadVarUInt();
    if (length == 0)
        return std::string();
    // Compared as a full 64-bit number before it is narrowed, so a huge length cannot shrink into
    // a plausible one.
    if (length > BytesRemaining())
        Fail(fmt::format("Text of {} bytes runs past the end of the PBL data ({} bytes remain)", length,
                         BytesRemaining()));
    const uint8_t* bytes = Take(static_cast<std::size_t>(length));
    if (IsWellFormedUtf8(bytes, static_cast<std::size_t>(length)))
        return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    // Malformed text does not end the read: the cursor is already past it, and the decoder puts
    // U+FFFD where the bytes are bad.
    return CommonTools::Utils::DecodeUtf8(std::span<const uint8_t>(bytes, static_cast<std::size_t>(length)));
}

void ProtoReader::ReportInvalidWireType(const char* message, const char* method, WireType wireType) const
{
    Output::ErrorMsg(message);
    Output::ErrorMsg(fmt::format("  at ProtoReader.{} (wire type {}, position {})", method,
                                 static_cast<int>(wireType), m_bufferPos));
}

uint64_t ProtoReader::ReadUInt(WireType wireType)
{
    switch (wireType) {
    case WireType::kVarint:
        return ReadVarUInt();
    case WireType::k64bit:
        return ReadU64();
    case WireType::k32bit:
        return ReadU32();
    default:
        // Nothing is consumed here, so the cursor still stands at the value when 0 is returned.
        ReportInvalidWireType("Error, invalid wiretype", "ReadUInt", wireType);
        return 0;
    }
}

// The stored wire type picks the decoding, not the member's declared type. The two varint forms
// are decoded differently, so the type from the header or from GetWireType must be passed on
// unchanged.
int64_t ProtoReader::ReadInt(WireType wireType)
{
    switch (wireType) {
    case WireType::kVarint:
        return ReadVarInt();
    case WireType::kVarintZ:
        return ReadVarIntZ();
    case WireType::k64bit:
        return Read64();
    case WireType::k32bit:
        return Read32();
    default:
        ReportInvalidWireType("Error, invalid wiretype", "ReadInt", wireType);
        return 0;
    }
}

QuorvEngine::Reflected* ProtoReader::ReadPointer(const QuorvEngine::MemberInfo* pi,
                                                 QuorvEngine::Reflected* parentObject, int32_t rankIndex1,
                                                 int32_t rankIndex2)
{
    // Read before the early returns, so the cursor is past the pointer whatever becomes of it.
    std::string id = ReadString();
    if (m_objectHost == nullptr)
        return nullptr;
    if (QuorvEngine::Reflected* target = m_objectHost->GetRegisteredObject(id))
        return target;
    // A fix-up needs an object and a member to store the target in; without them (a pointer inside a
    // value record) there is nothing the fix-up pass could do.
    if (parentObject == nullptr || pi == nullptr)
        return nullptr;
    PBLFixupEntry entry;
    entry.m_objectId = std::move(id);
    entry.m_objTofixup = parentObject;
    entry.m_pi = pi;
    entry.m_rank1Index = rankIndex1;
    entry.m_rank2Index = rankIndex2;
    QueueFixup(std::move(entry));
    // Null here means "not yet": the target is to be stored through the queued entry. The earlier
    // null returns queue nothing.
    return nullptr;
}

void ProtoReader::QueueFixup(PBLFixupEntry entry)
{
    // The watcher reports the death of data objects. An entry for some other object therefore
    // records the data object around it as owner, so that it can be dropped along with that one.
    // An owner already set is kept.
    if (m_objectHost != nullptr && entry.m_owner == nullptr && entry.m_objTofixup != nullptr &&
        !m_objectHost->IsDataObject(*entry.m_objTofixup)) {
        // Walks from the innermost object outwards. With A, B, c enclosing and only A and B data
        // objects, c is passed over and B becomes the owner. If none is found, the owner stays
        // null.
        for (auto it = m_enclosing.rbegin(); it != m_enclosing.rend(); ++it)
            if (*it != nullptr && m_objectHost->IsDataObject(**it)) {
                entry.m_owner = *it;
                break;
            }
    }
    m_pendingFixups.push_back(std::move(entry));
}

void ProtoReader::CommitPendingFixups()
{
    if (m_objectHost != nullptr)
        for (PBLFixupEntry& entry : m_pendingFixups)
            m_objectHost->AddPendingFixup(std::move(entry));
    // Without a host the entries are simply dropped. Clearing also makes a second commit add
    // nothing.
    m_pendingFixups.clear();
}

QuorvEngine::Reflected* ProtoReader::ReadPointer(const QuorvEngine::TypeInfo& type, std::string_view propertyName,
                                                 QuorvEngine::Reflected* parentObject, int32_t rankIndex1,
                                                 int32_t rankIndex2)
{
    return ReadPointer(type.FindMember(propertyName), parentObject, rankIndex1, rankIndex2);
}

void ProtoReader::SetGeneratedObjectReader(GeneratedObjectReader reader)
{
    s_generatedObjectReader = reader;
}

int32_t ProtoReader::BeginGenericValue(int64_t& tag)
{
    const int32_t size = ReadSize();
    // The size covers the tag as well, so the end is fixed before the tag is read. With the cursor
    // at 20 and a size of 5, the end is 25, and a one-byte tag leaves four bytes for a float. The
    // sum cannot overflow, because ReadSize has checked the size against the remaining bytes.
    const int32_t end = m_bufferPos + size;
    tag = ReadVarInt();
    return end;
}

QuorvEngine::Value ProtoReader::ReadGenericPayload(int64_t tag)
{
    using QuorvEngine::Value;
    switch (static_cast<GenericTypeIds>(tag)) {
    case GenericTypeIds::kDouble:
        // Doubles are stored in four bytes, so only float precision comes back.
        return Value(static_cast<double>(ReadFloat()));
    case GenericTypeIds::kFloat:
        return Value(ReadFloat());
    case GenericTypeIds::kVector4: {
        QuorvEngine::Vector4 v;
        // One statement per component fixes the reading order; as constructor arguments the reads
        // could run in another order.
        v.x = ReadFloat();
        v.y = ReadFloat();
        v.z = ReadFloat();
        v.w = ReadFloat();
        return Value(v);
    }
    case GenericTypeIds::kVector3: {
        QuorvEngine::Vector3 v;
        v.x = ReadFloat();
        v.y = ReadFloat();
        v.z = ReadFloat();
        return Value(v);
    }
    case GenericTypeIds::kVector2: {
        QuorvEngine::Vector2 v;
        v.x = ReadFloat();
        v.y = ReadFloat();
        return Value(v);
    }
    case GenericTypeIds::kQuaternion: {
        QuorvEngine::Quaternion q;
        q.x = ReadFloat();
        q.y = ReadFloat();
        q.z = ReadFloat();
        q.w = ReadFloat();
        return Value(q);
    }
    case GenericTypeIds::kColor: {
        // The four bytes in stored order are red, green, blue, alpha.
        const uint32_t bits = ReadU32();
        // Bits 0x80FF4020 give red 0x20, green 0x40, blue 0xFF and alpha 0x80.
        return Value(QuorvEngine::Color32(static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                          static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)));
    }
    case GenericTypeIds::kUInt64:
        return Value(ReadVarUInt());
    case GenericTypeIds::kUInt32:
        return Value(static_cast<uint32_t>(ReadVarUInt()));
    case GenericTypeIds::kUInt16:
        // Narrowing keeps the low bits and reports nothing: a stored 70000 becomes 4464.
        return Value(static_cast<uint16_t>(ReadVarUInt()));
    case GenericTypeIds::kBool:
        return Value(ReadVarUInt() != 0);
    case GenericTypeIds::kByte:
        return Value(static_cast<uint8_t>(ReadVarUInt()));
    case GenericTypeIds::kInt64:
        // Signed numbers in generic values are plain varints, unlike list elements of the same
        // types, for which GetWireType answers kVarintZ.
        return Value(ReadVarInt());
    case GenericTypeIds::kInt32:
        return Value(static_cast<int32_t>(ReadVarInt()));
    case GenericTypeIds::kInt16:
        return Value(static_cast<int16_t>(ReadVarInt()));
    case GenericTypeIds::kChar:
        return Value(static_cast<char16_t>(ReadVarInt()));
    default:
        // kInvalid, kInvalidType, kKnownType (read by the callers) and unknown tags yield no value.
        return Value();
    }
}

void ProtoReader::EndGenericValue(int32_t end)
{
    // A payload that ends early is accepted and the rest is jumped over, which is how unknown tags
    // are passed. With an end of 25, a cursor at 21 moves to 25, while one at 26 means that size
    // and content disagree.
    if (m_bufferPos > end)
        Fail("Generic value runs past its own size");
    m_bufferPos = end;
}

QuorvEngine::Value ProtoReader::ReadGenericObjectFromGeneratedCode(QuorvEngine::Reflected* parent)
{
    // Counts this level until the method returns, so values nested in values cannot exhaust the
    // stack.
    NestingGuard nesting(*this);
    int64_t tag = 0;
    const int32_t end = BeginGenericValue(tag);
    QuorvEngine::Value value;
    if (tag == static_cast<int64_t>(GenericTypeIds::kKnownType)) {
        if (s_generatedObjectReader != nullptr)
            value = s_generatedObjectReader(*this, parent);
    } else {
        value = ReadGenericPayload(tag);
    }
    EndGenericValue(end);
    return value;
}

bool ProtoReader::SkipProperty(WireType wireType)
{
    switch (wireType) {
    case WireType::kVarint:
    case WireType::kVarintZ:
        // Both varint forms mark their last byte the same way, so the value can be passed without
        // knowing which it is.
        ReadVarUInt();
        return true;
    case WireType::k64bit:
        Take(8);
        return true;
    case WireType::kVarLen: {
        // Not read with ReadSize, so the mark that SkipObject counts from is left alone.
        const uint64_t length = ReadVarUInt();
        if (length > BytesRemaining())
            Fail(fmt::format("Value of {} bytes runs past the end of the PBL data ({} bytes remain)", length,
                             BytesRemaining()));
        Take(static_cast<std::size_t>(length));
        return true;
    }
    case WireType::k32bit:
        Take(4);
        return true;
    default:
        ReportInvalidWireType("Error, invalid wiretype for SkipProperty", "SkipProperty", wireType);
        return false;
    }
}

void ProtoReader::SkipObject(int32_t size)
{
    // Counts from the recorded mark and not from the cursor, so a partly read object can be
    // skipped too: mark 100, size 40 and cursor 117 lead to 140. The 64-bit sum cannot overflow.
    const int64_t end = static_cast<int64_t>(m_afterSizePos) + size;
    if (size < 0 || end > static_cast<int64_t>(m_buffer.size()))
        Fail(fmt::format("Object of {} bytes runs past the end of the PBL data", size));
    m_bufferPos = static_cast<int32_t>(end);
}

void ProtoReader::SkipClass()
{
    int32_t id = 0;
    WireType wireType = WireType::kNone;
    for (;;) {
        ReadHeaderOrZero(id, wireType);
        if (id != 0) {
            SkipProperty(wireType);
            continue;
        }
        // A zero header closes one run of properties. The number after it is zero at the end of
        // the object; otherwise another run follows and the loop goes on.
        if (ReadVarUInt() == 0)
            return;
    }
}

void ProtoReader::CheckCount(uint64_t count, std::size_t minBytesEach) const
{
    const std::size_t remaining = BytesRemaining();
    if (minBytesEach == 0)
        minBytesEach = 1;
    // Dividing avoids the overflow that count times size could have. With 17 bytes left and 4 for
    // each element, a count of 4 passes and 5 fails.
    if (count > remaining / minBytesEach)
        Fail(fmt::format("Count {} is more than the remaining {} bytes of PBL data can hold", count, remaining));
}

int32_t ProtoReader::ReadCount(std::size_t minBytesEach)
{
    const uint64_t count = ReadVarUInt();
    CheckCount(count, minBytesEach);
    // The cast keeps the value: the count is no larger than the remaining bytes, and SetBuffer
    // refuses buffers beyond the 32-bit range.
    return static_cast<int32_t>(count);
}

ProtoReader::NestingGuard::NestingGuard(ProtoReader& reader) : m_reader(reader)
{
    if (++m_reader.m_depth > PBLFormat::c_maxNestingDepth) {
        // A constructor that throws gets no destructor call, so the level has to be given back
        // here.
        --m_reader.m_depth;
        m_reader.Fail(fmt::format("PBL data nested deeper than {} levels", PBLFormat::c_maxNestingDepth));
    }
}

void ProtoReader::Fail(std::string_view what) const
{
    // Control does not come back from here, so callers need no return value after a failure. The
    // position is the cursor's at this moment.
    throw ProtoReadError(fmt::format("{} at position {}", what, m_bufferPos));
}

void ProtoReader::FailPastEnd(std::size_t count) const
{
    Fail(fmt::format("Read of {} bytes past the end of the PBL data ({} bytes long)", count, m_buffer.size()));
}

} // namespace ProtoBufLike
