#pragma once

#include "foundation/pbl/IPBLObjectHost.h"
#include "foundation/pbl/PBLFormat.h"
#include "foundation/pbl/WireType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {
class Reflected;
class MemberInfo;
struct TypeInfo;
} // namespace QuorvEngine

namespace ProtoBufLike {

// The cursor over a buffer of PBL data. It reads the primitive encodings, integers by wire kind,
// texts, pointers and generic values, and passes over what its caller cannot use; it knows nothing
// of classes. The generated reader drives it directly, the schema-driven reader derives from it.
//
// The buffer is the caller's and is read in place; the caller keeps it alive for the cursor's life
// (CreateFromFile is the exception: that cursor owns the bytes it read).
//
// Every read checks the bytes it needs against the end of the buffer. Running out of data, a varint
// of more than ten bytes, a size or count that the remaining bytes cannot hold, and nesting beyond
// PBLFormat::c_maxNestingDepth raise ProtoReadError, which ends the whole read at the reader's entry
// point. A wire kind that a read does not accept is reported and read as 0 instead.
class ProtoReader {
public:
    ProtoReader();
    explicit ProtoReader(std::span<const uint8_t> data);
    virtual ~ProtoReader();
    ProtoReader(const ProtoReader&) = delete;
    ProtoReader& operator=(const ProtoReader&) = delete;

    // Moves to position 4 (just after the magic) and checks the magic.
    void Validate();
    bool isValid() const { return m_isValid; }

    // True when data holds at least the four bytes of the magic and begins with them.
    static bool IsProtoData(std::span<const uint8_t> data);
    static bool ValidatePBLData(std::span<const uint8_t> data) { return IsProtoData(data); }

    // A cursor that owns the bytes of the file (valid or not); null with an error when it cannot be read.
    static std::unique_ptr<ProtoReader> CreateFromFile(std::string_view filename);
    // A cursor over the caller's bytes.
    static std::unique_ptr<ProtoReader> CreateFromBytes(std::span<const uint8_t> data);

    int32_t GetPos() const { return m_bufferPos; }
    void SetPos(int32_t pos) { m_bufferPos = pos; }
    int32_t BufferLength() const { return static_cast<int32_t>(m_buffer.size()); }
    // Bytes between the position and the end; 0 when the position is outside the buffer.
    std::size_t BytesRemaining() const
    {
        const auto pos = static_cast<uint32_t>(m_bufferPos);
        return pos < m_buffer.size() ? m_buffer.size() - pos : 0;
    }

    // Raw reads; each moves the position past what it read.
    uint64_t ReadVarUInt()
    {
        const auto pos = static_cast<uint32_t>(m_bufferPos);
        if (pos < m_buffer.size() && m_buffer[pos] < 0x80) {
            m_bufferPos = static_cast<int32_t>(pos + 1);
            return m_buffer[pos];
        }
        return ReadVarUIntSlow();
    }
    int64_t ReadVarInt() { return static_cast<int64_t>(ReadVarUInt()); }
    int64_t ReadVarIntZ() { return PBLFormat::ZigZagDecode(ReadVarUInt()); }
    // A size: the number of bytes that follow and belong to a value. A size that runs past the end of
    // the buffer raises ProtoReadError. The position after the size is kept for SkipObject.
    int32_t ReadSize();
    // A property header; id 0 is the end of a class section.
    void ReadHeaderOrZero(int32_t& id, WireType& wireType)
    {
        const uint64_t header = ReadVarUInt();
        wireType = static_cast<WireType>(header & PBLFormat::c_wireTypeMask);
        id = static_cast<int32_t>(static_cast<uint32_t>(header >> PBLFormat::c_wireTypeBits));
    }
    uint32_t ReadU32()
    {
        const uint8_t* p = Take(4);
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
               (static_cast<uint32_t>(p[3]) << 24);
    }
    int32_t Read32() { return static_cast<int32_t>(ReadU32()); }
    uint64_t ReadU64()
    {
        const uint8_t* p = Take(8);
        uint64_t value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | p[i];
        return value;
    }
    int64_t Read64() { return static_cast<int64_t>(ReadU64()); }
    float ReadFloat();
    // Invalid UTF-8 reads as U+FFFD; the empty text is the single byte 0.
    std::string ReadString();

    // Reads by wire kind. Kinds that the read does not take are reported ("Error, invalid wiretype"),
    // give 0 and consume nothing.
    uint64_t ReadUInt(WireType wireType);
    int64_t ReadInt(WireType wireType);

    // The same, narrowed to the low bits of the member's width.
    uint64_t ReadUInt64(WireType wireType) { return ReadUInt(wireType); }
    uint32_t ReadUInt32(WireType wireType) { return static_cast<uint32_t>(ReadUInt(wireType)); }
    uint16_t ReadUInt16(WireType wireType) { return static_cast<uint16_t>(ReadUInt(wireType)); }
    uint8_t ReadByte(WireType wireType) { return static_cast<uint8_t>(ReadUInt(wireType)); }
    bool ReadBool(WireType wireType) { return ReadUInt(wireType) != 0; }
    int64_t ReadInt64(WireType wireType) { return ReadInt(wireType); }
    int32_t ReadInt32(WireType wireType) { return static_cast<int32_t>(ReadInt(wireType)); }
    int16_t ReadInt16(WireType wireType) { return static_cast<int16_t>(ReadInt(wireType)); }
    char16_t ReadChar(WireType wireType) { return static_cast<char16_t>(ReadInt(wireType)); }

    // A pointer: the target's unique id. The registered target, or null after queueing a fix-up that
    // stores the target in pi of parentObject (at the given element positions, -1 for none) once it
    // is registered. Without an object or a member there is nothing to fix up and nothing is queued.
    QuorvEngine::Reflected* ReadPointer(const QuorvEngine::MemberInfo* pi, QuorvEngine::Reflected* parentObject,
                                        int32_t rankIndex1, int32_t rankIndex2);
    // The same with the member of type named propertyName.
    QuorvEngine::Reflected* ReadPointer(const QuorvEngine::TypeInfo& type, std::string_view propertyName,
                                        QuorvEngine::Reflected* parentObject, int32_t rankIndex1, int32_t rankIndex2);

    // One value of a member of the universal object type, for the generated reader: numbers, flags,
    // vectors, quaternions and colours come back as themselves, an object of a stored class through
    // the generated object reader, anything else as none. The whole value is always consumed, by its
    // size, whatever its tag held.
    using GeneratedObjectReader = QuorvEngine::Value (*)(ProtoReader& reader, QuorvEngine::Reflected* parent);
    QuorvEngine::Value ReadGenericObjectFromGeneratedCode(QuorvEngine::Reflected* parent);
    // The generated object reader installs itself here; until then generic objects are passed over.
    static void SetGeneratedObjectReader(GeneratedObjectReader reader);

    // Passing over. SkipProperty reports an invalid kind and answers false without consuming anything.
    bool SkipProperty(WireType wireType);
    // Right after the class id that follows a size: moves to the end of that object.
    void SkipObject(int32_t size);
    // Right after a class id: passes over the rest of the object, section by section.
    void SkipClass();

    // A count of elements that each take at least minBytesEach bytes; a count that the remaining
    // bytes cannot hold raises ProtoReadError, so that nothing is ever sized from an unchecked number.
    int32_t ReadCount(std::size_t minBytesEach);
    // Raises ProtoReadError unless count elements of at least minBytesEach bytes fit in what remains.
    void CheckCount(uint64_t count, std::size_t minBytesEach) const;

    // Counts one level of nesting for as long as it lives; past the depth limit it raises ProtoReadError.
    class NestingGuard {
    public:
        explicit NestingGuard(ProtoReader& reader);
        ~NestingGuard() { --m_reader.m_depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        ProtoReader& m_reader;
    };

    // The fix-ups this read has queued. They reach the registry only when the read has succeeded:
    // its entry point calls CommitPendingFixups (a failed read drops them, with the objects they would
    // write into).
    void QueueFixup(PBLFixupEntry entry);
    const std::vector<PBLFixupEntry>& pendingFixups() const { return m_pendingFixups; }
    void CommitPendingFixups();
    // Dropping an entry can destroy objects its value owns, whose destruction comes back here to drop
    // the entries involving them: dropped entries are therefore moved out of the queue first and only
    // destroyed once the queue is consistent again.
    void DiscardPendingFixups();
    // Drops the pending fix-ups that write into, are owned by or carry the given object (by address).
    void DiscardPendingFixupsInvolving(const QuorvEngine::Reflected* dying);
    // Drops the fix-ups queued after the first count (those of an object the read let go of).
    void DiscardPendingFixupsFrom(std::size_t count);

    // Marks an object as being read for as long as it lives, so that a fix-up into a plain object
    // inside it names the data object it belongs to.
    class EnclosingObject {
    public:
        EnclosingObject(ProtoReader& reader, QuorvEngine::Reflected* object) : m_reader(reader)
        {
            m_reader.m_enclosing.push_back(object);
        }
        ~EnclosingObject() { m_reader.m_enclosing.pop_back(); }
        EnclosingObject(const EnclosingObject&) = delete;
        EnclosingObject& operator=(const EnclosingObject&) = delete;

    private:
        ProtoReader& m_reader;
    };

    // The registry that pointers are resolved against; IPBLObjectHost::Current() unless set.
    IPBLObjectHost* objectHost() const { return m_objectHost; }
    void SetObjectHost(IPBLObjectHost* host) { m_objectHost = host; }

    // Raises ProtoReadError with the text and the current position.
    [[noreturn]] void Fail(std::string_view what) const;

protected:
    void SetBuffer(std::span<const uint8_t> data);
    // The next count bytes, moving past them.
    const uint8_t* Take(std::size_t count)
    {
        const auto pos = static_cast<uint32_t>(m_bufferPos);
        if (pos > m_buffer.size() || m_buffer.size() - pos < count)
            FailPastEnd(count);
        m_bufferPos = static_cast<int32_t>(pos + count);
        return m_buffer.data() + pos;
    }
    void ReportInvalidWireType(const char* message, const char* method, WireType wireType) const;
    // Generic values: the size and the tag, then the payload of every tag but kKnownType, then the end
    // check, which also passes over whatever payload a tag left unread.
    int32_t BeginGenericValue(int64_t& tag);
    QuorvEngine::Value ReadGenericPayload(int64_t tag);
    void EndGenericValue(int32_t end);

    std::span<const uint8_t> m_buffer;
    int32_t m_bufferPos = 0;
    bool m_isValid = false;

private:
    uint64_t ReadVarUIntSlow();
    [[noreturn]] void FailPastEnd(std::size_t count) const;

    std::vector<uint8_t> m_ownedBuffer;  // CreateFromFile only
    std::vector<PBLFixupEntry> m_pendingFixups;
    std::vector<QuorvEngine::Reflected*> m_enclosing;
    int32_t m_afterSizePos = 0;
    int m_depth = 0;
    IPBLObjectHost* m_objectHost = nullptr;
};

} // namespace ProtoBufLike
