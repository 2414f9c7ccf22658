#pragma once

#include "foundation/files/SeekOrigin.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A little-endian cursor over a byte array (baked animation, light-show beats). The array may be
// cut from a larger file: positions are reported and set as offsets in that file, while reads work
// on the array alone. The cursor refers to the array; its user owns it and keeps it alive.
//
// A read that would go past the end (or start before the beginning, after a wild seek) is reported,
// returns 0 (empty text, false), leaves the position where it was and marks the reader Failed(), so
// a caller can read a whole record and check once. Setup and Rewind clear the mark.
class MyBinaryReader {
public:
    MyBinaryReader() = default;
    explicit MyBinaryReader(std::span<const uint8_t> data);

    void Setup(std::span<const uint8_t> data, int64_t baseOffset);
    void Rewind();

    // Base offset plus position: where the next read is, as a file offset.
    int64_t Position() const { return m_baseOffset + m_position; }
    int64_t Length() const { return static_cast<int64_t>(m_data.size()); }
    // Returns the new file offset. From the beginning the offset is a file offset; from the end it
    // counts back from the array's end.
    int64_t Seek(int64_t offset, SeekOrigin origin);

    float ReadFloat();
    uint32_t ReadUInt32();
    int32_t ReadInt32();
    uint16_t ReadUInt16();
    int16_t ReadInt16();
    bool ReadBool();
    uint8_t ReadByte();
    // Length in 7-bit groups, low group first (at most five), then that many UTF-8 bytes.
    std::string ReadString();
    // Copies count bytes to buffer[index...]; returns count, or 0 when they are not all there.
    int32_t Read(std::span<uint8_t> buffer, int32_t index, int32_t count);

    bool Failed() const { return m_failed; }

private:
    // The next count bytes, advancing past them; null (reported) when they are not all there.
    const uint8_t* Take(std::size_t count, const char* method);
    void Fail(const char* method, std::size_t count);

    std::span<const uint8_t> m_data;
    int64_t m_baseOffset = 0;
    int64_t m_position = 0;
    bool m_failed = false;
};
