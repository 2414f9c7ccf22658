#pragma once

#include "foundation/pbl/PBLFormat.h"
#include "foundation/pbl/WireType.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace QuorvEngine {
class Reflected;
struct TypeInfo;
} // namespace QuorvEngine

namespace ProtoBufLike {

class PBLClassDesc;
class PBLPropertyDesc;
class PBLSchema;

// Encodes an object graph as PBL under a schema built from the classes (PBLSchema::AddClass): it walks
// each object's class chain through the descriptions' parent links, which a schema read from a file
// does not have. What it writes is what the readers accept, generic values included: colours as the
// bytes red, green, blue, alpha; signed tags 15 to 18 as the plain varint of the 64-bit number; an
// enumeration as tag kInvalid with no payload, since no reader takes one back.
//
// One shared writer serves every write and keeps its buffer between writes; one write at a time, on
// one thread.
class ProtoWriter {
public:
    ProtoWriter();

    // Entry points. Failures are reported ("Error serializing to bytes" / "Error serializing file " +
    // name, then the failure's message): none, or no file written.
    static std::optional<std::vector<uint8_t>> SerializeToBytes(const PBLSchema& schema,
                                                                const QuorvEngine::Reflected& object,
                                                                const QuorvEngine::TypeInfo& rootType);
    static void SerializeToFile(const PBLSchema& schema, const QuorvEngine::Reflected& object,
                                const QuorvEngine::TypeInfo& rootType, std::string_view fileName);
    // Writes the file image into the shared writer's buffer and returns that writer; its buffer holds
    // until the next write. Raises ProtoWriteError for a failure that ends the write.
    static ProtoWriter& Serialize(const PBLSchema& schema, const QuorvEngine::Reflected& object,
                                  const QuorvEngine::TypeInfo& rootType);

    bool hadErrors() const { return m_error; }

    // The parts of a write. Values are as the type registry gives members: objects as objects or
    // records, lists as lists (two-dimensional arrays as lists of rows), dictionaries as tables.
    void WriteObject(const QuorvEngine::Value& object);
    void WriteProperties(QuorvEngine::ConstInstance object, const PBLClassDesc& classDesc);
    void WriteData(const PBLPropertyDesc& propertyDesc, const QuorvEngine::Value& value,
                   const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc, bool writeNulls, bool writeHeader,
                   std::string_view referenceType);
    void WriteGenericObject(const QuorvEngine::Value& value);
    void WriteList(const QuorvEngine::Value& value, const PBLPropertyDesc& propertyDesc,
                   const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc);
    void WriteArray(const QuorvEngine::Value& value, const PBLPropertyDesc& propertyDesc,
                    const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc);
    void WriteDictionary(const QuorvEngine::Value& value, const PBLPropertyDesc& propertyDesc,
                         const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc);
    void WriteReference(const QuorvEngine::Value& target, const PBLPropertyDesc& propertyDesc,
                        const PBLClassDesc& classDesc);

    // The bytes written so far.
    const std::vector<uint8_t>& buffer() const { return m_buffer; }
    int32_t bufferPos() const { return static_cast<int32_t>(m_buffer.size()); }
    std::vector<uint8_t> GetData() const { return m_buffer; }
    // Empties the buffer; its capacity stays for the next write.
    void Clear() { m_buffer.clear(); }

    // Varints. The signed forms write the bits of the number, so a negative one takes ten bytes.
    void WriteVarInt(int32_t value) { WriteVarInt(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void WriteVarInt(uint32_t value) { WriteVarInt(static_cast<uint64_t>(value)); }
    void WriteVarInt(int64_t value) { WriteVarInt(static_cast<uint64_t>(value)); }
    void WriteVarInt(uint64_t value)
    {
        while (value >= 0x80) {
            m_buffer.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_buffer.push_back(static_cast<uint8_t>(value));
    }
    void WriteVarIntZ(int64_t value) { WriteVarInt(PBLFormat::ZigZagEncode(value)); }
    void WriteHeader(int32_t id, WireType wireType);
    // Inserts, at offset, the varint of the number of bytes written since offset.
    void WriteSize(std::size_t offset);
    // Appends the varint of value to bytes.
    static void PackInt(uint64_t value, std::vector<uint8_t>& bytes);

    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value);
    // Varint byte count and the UTF-8 bytes (no byte-order mark, no terminator).
    void WriteString(std::string_view text);
    void WriteMagic();
    void SkipBytes(int32_t count);

    WireType currentWireType() const { return m_currentWireType; }

private:
    void WriteHeaderIf(bool writeHeader, const PBLPropertyDesc& propertyDesc, WireType wireType);
    bool CanWriteElements(const QuorvEngine::TypeRef& type, const PBLPropertyDesc& propertyDesc,
                          const PBLClassDesc& classDesc);
    void WriteObjectKey(const QuorvEngine::Value& key, const PBLPropertyDesc& propertyDesc,
                        const PBLClassDesc& classDesc);

    static inline ProtoWriter* s_serializedWriter = nullptr;

    std::vector<uint8_t> m_buffer;
    WireType m_currentWireType = WireType::kVarint;
    const PBLSchema* m_schema = nullptr;
    bool m_error = false;
    int m_depth = 0;
};

} // namespace ProtoBufLike
