#pragma once

#include <cstdint>

namespace ProtoBufLike {

// The tag in front of a value held in a member of the universal object type. The schema class
// re-exports it as PBLSchema::GenericTypeIds.
//
// Payloads: kKnownType an object without size; kDouble and kFloat one float; the vectors and the
// quaternion their floats x, y, z, w; kColor four bytes red, green, blue, alpha; the unsigned tags and
// kBool a varint; the signed tags 15 to 18 the plain varint of the number's 64-bit two's complement
// (not zigzag: that is how stored files read). kInvalid and kInvalidType carry nothing and read as no
// value.
enum class GenericTypeIds : uint8_t {
    kInvalid = 0,
    kKnownType = 1,
    kInvalidType = 2,
    kDouble = 3,
    kFloat = 4,
    kVector4 = 5,
    kVector3 = 6,
    kVector2 = 7,
    kQuaternion = 8,
    kColor = 9,
    kUInt64 = 10,
    kUInt32 = 11,
    kUInt16 = 12,
    kBool = 13,
    kByte = 14,
    kInt64 = 15,
    kInt32 = 16,
    kInt16 = 17,
    kChar = 18,
};

} // namespace ProtoBufLike
