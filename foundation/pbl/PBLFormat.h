#pragma once

#include "foundation/pbl/WireType.h"

#include <cstddef>
#include <cstdint>

// The bytes of a PBL file in one place, shared by the cursor, the readers and the writer so that what
// is written and what is read cannot drift apart.
namespace ProtoBufLike::PBLFormat {

// "PBL" and 0xAA, then the varint size of the root object, then the root object.
constexpr uint8_t c_magic[4] = {0x50, 0x42, 0x4C, 0xAA};
constexpr std::size_t c_magicSize = 4;

// A 64-bit number never needs more than ten 7-bit groups.
constexpr int c_maxVarintBytes = 10;

// How deeply objects and containers may nest inside one another before a read gives up. Authored data
// stays far below this; hostile data must not be able to run the reader out of stack.
constexpr int c_maxNestingDepth = 256;

// A property header: property id in the high bits, wire kind in the low three.
constexpr int c_wireTypeBits = 3;
constexpr uint64_t c_wireTypeMask = 7;

constexpr uint64_t MakeHeader(uint32_t propertyId, WireType wireType)
{
    return (static_cast<uint64_t>(propertyId) << c_wireTypeBits) | static_cast<uint64_t>(wireType);
}

// Zigzag: 0, -1, 1, -2, 2 become 0, 1, 2, 3, 4, so small negative numbers stay short.
constexpr uint64_t ZigZagEncode(int64_t value)
{
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

constexpr int64_t ZigZagDecode(uint64_t value)
{
    return static_cast<int64_t>((value >> 1) ^ (~(value & 1) + 1));
}

// Number of bytes the varint of value takes.
constexpr int VarintLength(uint64_t value)
{
    int length = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++length;
    }
    return length;
}

} // namespace ProtoBufLike::PBLFormat
