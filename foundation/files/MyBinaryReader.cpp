/*
 * Reads fixed-size numbers, length-prefixed text and raw blocks from a byte span by moving one
 * cursor. Every read gets its bytes from Take, which checks the bounds before advancing and calls
 * Fail when they are missing. The base offset enters only into Seek and the reported position, so
 * reads index the span directly. A failure mark stays set until Setup or Rewind.
 */
#include "foundation/files/MyBinaryReader.h"

#include "foundation/files/Utf8.h"
#include "foundation/output/Output.h"

#include <bit>
#include <cstring>

using CommonTools::Output;

namespace {

uint32_t LittleEndian32(const uint8_t* p)
{
    // The casts come before the shifts because a byte promoted to int could not hold a top bit
    // shifted by 24. The bytes 01 02 00 00 give 0x0201, or 513, on a host of either byte order.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t LittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

} // namespace

MyBinaryReader::MyBinaryReader(std::span<const uint8_t> data) : m_data(data) {}

void MyBinaryReader::Setup(std::span<const uint8_t> data, int64_t baseOffset)
{
    m_data = data;
    m_baseOffset = baseOffset;
    m_position = 0;
    m_failed = false;
}

void MyBinaryReader::Rewind()
{
    m_position = 0;
    m_failed = false;
}

int64_t MyBinaryReader::Seek(int64_t offset, SeekOrigin origin)
{
    int64_t position = m_position;
    bool overflow = false;
    switch (origin) {
    case SeekOrigin::Begin: overflow = __builtin_sub_overflow(offset, m_baseOffset, &position); break;
    case SeekOrigin::Current: overflow = __builtin_add_overflow(m_position, offset, &position); break;
    // Counted from the array's end, as the other origins treat the array as starting at the base
    // offset (so the result is base offset + length + offset).
    case SeekOrigin::End: overflow = __builtin_add_overflow(Length(), offset, &position); break;
    }
    // The sum is computed only to prove that Position() can represent it. With base 100 and length
    // 20, Seek(-4, End) gives position 16 and returns 116. A position outside the array is
    // accepted here and refused by the next Take.
    int64_t fileOffset = 0;
    if (overflow || __builtin_add_overflow(m_baseOffset, position, &fileOffset)) {
        Output::ErrorMsg("MyBinaryReader.Seek: offset {0} is out of range", offset);
        return Position();
    }
    m_position = position;
    return Position();
}

void MyBinaryReader::Fail(const char* method, std::size_t count)
{
    // One report per failure run: a corrupt file would otherwise produce a line for every field.
    if (!m_failed) {
        Output::ErrorMsg("MyBinaryReader.{0}: {1} bytes at position {2} lie outside the {3}-byte buffer", method, count,
                         m_position, m_data.size());
    }
    m_failed = true;
}

const uint8_t* MyBinaryReader::Take(std::size_t count, const char* method)
{
    // The position tests come first so that the subtraction cannot be negative when it is
    // converted to an unsigned size.
    if (m_position < 0 || m_position > Length() || count > static_cast<std::size_t>(Length() - m_position)) {
        Fail(method, count);
        return nullptr;
    }
    const uint8_t* bytes = m_data.data() + m_position;
    m_position += static_cast<int64_t>(count);
    return bytes;
}

float MyBinaryReader::ReadFloat()
{
    const uint8_t* p = Take(4, "ReadFloat");
    return p ? std::bit_cast<float>(LittleEndian32(p)) : 0.0f;
}

uint32_t MyBinaryReader::ReadUInt32()
{
    const uint8_t* p = Take(4, "ReadUInt32");
    return p ? LittleEndian32(p) : 0;
}

int32_t MyBinaryReader::ReadInt32()
{
    const uint8_t* p = Take(4, "ReadInt32");
    return p ? static_cast<int32_t>(LittleEndian32(p)) : 0;
}

uint16_t MyBinaryReader::ReadUInt16()
{
    const uint8_t* p = Take(2, "ReadUInt16");
    return p ? LittleEndian16(p) : 0;
}

int16_t MyBinaryReader::ReadInt16()
{
    const uint8_t* p = Take(2, "ReadInt16");
    return p ? static_cast<int16_t>(LittleEndian16(p)) : 0;
}

bool MyBinaryReader::ReadBool()
{
    const uint8_t* p = Take(1, "ReadBool");
    return p && *p != 0;
}

uint8_t MyBinaryReader::ReadByte()
{
    const uint8_t* p = Take(1, "ReadByte");
    return p ? *p : 0;
}

std::string MyBinaryReader::ReadString()
{
    const int64_t start = m_position;
    uint64_t length = 0;
    for (int group = 0;; ++group) {
        const uint8_t* p = Take(1, "ReadString");
        if (!p) {
            // Take leaves the position alone for its own failure, but earlier length bytes may
            // already be consumed, so the whole string is undone.
            m_position = start;
            return {};
        }
        // Each byte adds seven bits, low group first: AC 02 gives 44 + (2 << 7) = 300. The 64-bit
        // type leaves room for five groups, which reach 35 bits and are checked against 32 below.
        length |= static_cast<uint64_t>(*p & 0x7F) << (7 * group);
        if ((*p & 0x80) == 0) {
            break;
        }
        if (group == 4) {
            // A sixth group would make the length wider than 32 bits.
            m_position = start;
            Fail("ReadString", 6);
            return {};
        }
    }
    if (length > UINT32_MAX) {
        m_position = start;
        Fail("ReadString", static_cast<std::size_t>(length));
        return {};
    }
    const uint8_t* text = Take(static_cast<std::size_t>(length), "ReadString");
    if (!text) {
        m_position = start;
        return {};
    }
    return CommonTools::Utils::DecodeUtf8({text, static_cast<std::size_t>(length)});
}

int32_t MyBinaryReader::Read(std::span<uint8_t> buffer, int32_t index, int32_t count)
{
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > buffer.size()) {
        Output::ErrorMsg("MyBinaryReader.Read: {0} bytes at index {1} do not fit the {2}-byte buffer", count, index,
                         buffer.size());
        m_failed = true;
        return 0;
    }
    const uint8_t* p = Take(static_cast<std::size_t>(count), "Read");
    if (!p) {
        return 0;
    }
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (count > 0) {
        std::memcpy(buffer.data() + index, p, static_cast<std::size_t>(count));
    }
    return count;
}
