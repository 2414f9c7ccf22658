#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A little-endian writer appending to a byte array of its own, the counterpart of MyBinaryReader:
// integers as four bytes low first, texts as their UTF-8 byte length in 7-bit groups (low group
// first) followed by the bytes.
class MyBinaryWriter {
public:
    void WriteInt32(int32_t value);
    void WriteString(std::string_view text);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
