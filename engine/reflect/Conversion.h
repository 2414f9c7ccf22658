#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

// The general conversion of a loosely typed value to a declared type, shared by every setter and
// reader. On success out holds a Value of exactly the kind the type stores (an int32_t for Int32, an
// EnumValue of the member's enumeration, ...); on failure out is untouched and error (when given) says
// why. Nothing is logged here; the caller names the member or key in its own message.
//
// Rules:
// - numbers to integers round to the nearest, ties to even (2.5 gives 2, 3.5 gives 4), and fail when the
//   result does not fit the integer's range (NaN and the infinities never fit);
// - numbers to reals always work, except a finite double beyond the range of a float;
// - flags to numbers give 1 or 0, numbers to flags compare with zero;
// - characters go to and from integers in 0..65535;
// - text parses as an integer (no fraction), a real, "true"/"false" (any case), one character, or an
//   enumeration's name (flag enumerations also "kA, kB"); surrounding blanks are ignored;
// - anything with a text form (numbers, flags, characters, enumerations) converts to text; none gives
//   empty text;
// - enumerations convert from their own type, from an integer that names a value (a flag enumeration
//   takes any combination of its bits) and from text; to integers as their number;
// - records only from a record of the same type;
// - objects (and none) to a class when the object is of that class or derives from it;
// - the universal object type takes any value unchanged;
// - none fails for numbers, flags, characters, enumerations and records (the setters decide what
//   none means for those; see MemberInfo::SetZero).
// Collections are converted element by element by their member, not here.
bool ConvertValue(const Value& value, const TypeRef& to, Value& out, std::string* error);

// Rounds to the nearest integer, ties to even, whatever the floating-point rounding mode.
double RoundHalfToEven(double value);

// Text parsing used by the conversion, for readers that hold text. Blanks around the number are ignored.
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);
bool ParseDouble(std::string_view text, double& out);

// Shortest text that reads back to the same number, invariant culture ("2.5", "1e+20", "NaN").
std::string FormatDouble(double value);
std::string FormatFloat(float value);

}  // namespace QuorvEngine
