#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A little-endian writer appending to a byte array of its own, the counterpart of MyBinaryReader:
// integers low byte first, texts as their UTF-8 byte length in 7-bit groups (low group first)
// followed by the bytes.
class MyBinaryWriter {
public:
    void WriteByte(uint8_t value) { m_bytes.push_back(value); }
    void WriteBool(bool value) { m_bytes.push_back(value ? 1 : 0); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes);

    // Where the next write goes: the number of bytes written so far.
    int64_t Position() const { return static_cast<int64_t>(m_bytes.size()); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
