#pragma once

#include <cstdint>

namespace ProtoBufLike {

// The kind of value that follows a property header: the low three bits of the header. Kinds 5 to 7
// never occur in valid data; kNone marks "no kind" in memory and is never stored.
enum class WireType : int8_t {
    kNone = -1,
    kVarint = 0,   // varint: unsigned numbers, enumerations, flags, signed numbers of 0 or more
    kVarintZ = 1,  // zigzag varint: signed numbers below 0
    k64bit = 2,    // fixed64
    kVarLen = 3,   // varint byte count, then that many bytes: texts, pointers, objects, containers
    k32bit = 4,    // 4 bytes: reals, or a fixed32 integer
};

} // namespace ProtoBufLike
