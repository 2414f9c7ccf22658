#pragma once

#include "foundation/pbl/PBLFormat.h"
#include "foundation/pbl/WireType.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ProtoBufLike {

// Encodes PBL. This part holds the primitive encodings; every number, text and header the writer
// emits goes through them.
class ProtoWriter {
public:
    ProtoWriter();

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

protected:
    std::vector<uint8_t> m_buffer;
    WireType m_currentWireType = WireType::kVarint;
};

} // namespace ProtoBufLike
