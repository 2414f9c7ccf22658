/*
 * Converts a loosely typed Value to the kind a TypeRef asks for, and holds the number parsing,
 * formatting and rounding this rests on. ConvertValue picks one helper by the target's type code;
 * the helper looks at what the value holds, then either writes the result and returns true, or
 * returns false with a message. The result is written only on success, so a failed conversion
 * leaves the caller's old value in place. Integer targets all end in one range check, whether the
 * input was a number, text, a character or an enumeration value. Nothing is kept between calls.
 */
#include "engine/reflect/Conversion.h"
#include "engine/core/InvariantText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

namespace {

// Returns false so that a caller can report and leave in one statement. The error pointer may be
// null when nobody wants the text.
bool Fail(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
    return false;
}

// Strips only space, tab, line feed and carriage return. The result is a view into the caller's
// text and lives no longer than it.
std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One UTF-16 code unit from text holding exactly one character of the basic plane.
bool ParseChar(std::string_view text, char16_t& out)
{
    // Bytes are read as unsigned because plain char may be signed, which would make the comparison
    // with 0x80 true for every byte.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    char32_t c = 0;
    size_t length = 0;
    if (text.empty())
        return false;
    if (s[0] < 0x80)
    {
        c = s[0];
        length = 1;
    }
    else if ((s[0] & 0xE0) == 0xC0 && text.size() >= 2 && (s[1] & 0xC0) == 0x80)
    {
        c = (char32_t(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
        length = 2;
        // Refuses overlong forms: the bytes C1 81 would decode to 0x41, which has a one-byte form.
        if (c < 0x80)
            return false;
    }
    else if ((s[0] & 0xF0) == 0xE0 && text.size() >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80)
    {
        // The euro sign, E2 82 AC, gives 0x2000 | 0x80 | 0x2C = 0x20AC.
        c = (char32_t(s[0] & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        length = 3;
        // Below 0x800 the form is overlong; D800 to DFFF are surrogate halves, not characters.
        // Four-byte sequences fall to the last branch and fail, since they need two UTF-16 units.
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return false;
    }
    else
        return false;
    // Text left over means more than one character, so "ab" fails. Blanks count too, as the text
    // is not trimmed.
    if (length != text.size())
        return false;
    out = static_cast<char16_t>(c);
    return true;
}

// The minimum is signed and the maximum unsigned so that one pair can describe both Int64 and
// UInt64.
struct IntRange
{
    int64_t min;
    uint64_t max;
};

IntRange RangeOf(TypeCode code)
{
    switch (code)
    {
    case TypeCode::kInt8: return {INT8_MIN, INT8_MAX};
    case TypeCode::kUInt8: return {0, UINT8_MAX};
    case TypeCode::kInt16: return {INT16_MIN, INT16_MAX};
    case TypeCode::kUInt16: return {0, UINT16_MAX};
    case TypeCode::kInt32: return {INT32_MIN, INT32_MAX};
    case TypeCode::kUInt32: return {0, UINT32_MAX};
    case TypeCode::kInt64: return {INT64_MIN, INT64_MAX};
    case TypeCode::kUInt64: return {0, UINT64_MAX};
    case TypeCode::kChar: return {0, 0xFFFF};
    default: return {0, 0};
    }
}

// The range check has passed, so the value fits the kind whichever form it came in.
Value MakeInteger(TypeCode code, int64_t s, uint64_t u, bool isUnsigned)
{
    // For every kind but UInt64 the checked value is at most INT64_MAX, so moving it into s keeps
    // it exact and the switch can read s alone. UInt64 reads u directly, as it may lie above that.
    if (isUnsigned && code != TypeCode::kUInt64)
        s = static_cast<int64_t>(u);
    switch (code)
    {
    case TypeCode::kInt8: return Value(static_cast<int8_t>(s));
    case TypeCode::kUInt8: return Value(static_cast<uint8_t>(s));
    case TypeCode::kInt16: return Value(static_cast<int16_t>(s));
    case TypeCode::kUInt16: return Value(static_cast<uint16_t>(s));
    case TypeCode::kInt32: return Value(static_cast<int32_t>(s));
    case TypeCode::kUInt32: return Value(static_cast<uint32_t>(s));
    case TypeCode::kInt64: return Value(s);
    case TypeCode::kUInt64: return Value(isUnsigned ? u : static_cast<uint64_t>(s));
    case TypeCode::kChar: return Value(static_cast<char16_t>(s));
    default: return Value();
    }
}

// An exact integer (given as signed or as unsigned) into an integer kind, with the range check.
bool FitInteger(TypeCode code, int64_t s, uint64_t u, bool isUnsigned, const Value& original, const TypeRef& to,
                Value& out, std::string* error)
{
    IntRange range = RangeOf(code);
    // Negative numbers are settled by the minimum alone; cast to unsigned they would look huge and
    // fail the maximum. For Int8, -5 passes as -5 >= -128, while for UInt8, -1 fails against the
    // minimum 0.
    bool fits = isUnsigned ? u <= range.max : (s >= range.min && (s < 0 || uint64_t(s) <= range.max));
    if (!fits)
        return Fail(error, "value " + original.ToText() + " does not fit in " + to.Name());
    out = MakeInteger(code, s, u, isUnsigned);
    return true;
}

bool RealToInteger(double real, TypeCode code, const Value& original, const TypeRef& to, Value& out,
                   std::string* error)
{
    // Infinity and NaN have no integer value, and casting them would be undefined behaviour.
    if (!std::isfinite(real))
        return Fail(error, "value " + original.ToText() + " does not fit in " + to.Name());
    // Rounding comes before the range check, so the rounded number must fit: for UInt8, 254.5
    // becomes 254 and passes, but 255.5 becomes 256 and fails.
    double rounded = RoundHalfToEven(real);
    // 2^63 and 2^64 are exact doubles; anything at or beyond them does not fit the 64-bit kinds.
    if (rounded >= 0)
    {
        if (rounded >= 18446744073709551616.0)
            return Fail(error, "value " + original.ToText() + " does not fit in " + to.Name());
        return FitInteger(code, 0, static_cast<uint64_t>(rounded), true, original, to, out, error);
    }
    // -2^63 itself is a valid Int64, hence < here where the upper bound uses >=. Both bounds must
    // be tested before the casts, which are undefined for doubles out of range.
    if (rounded < -9223372036854775808.0)
        return Fail(error, "value " + original.ToText() + " does not fit in " + to.Name());
    return FitInteger(code, static_cast<int64_t>(rounded), 0, false, original, to, out, error);
}

bool ToInteger(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    TypeCode code = to.code;
    int64_t s = 0;
    uint64_t u = 0;
    double real = 0;
    // The signed reading is tried first; the unsigned one serves values that it cannot give.
    if (value.GetInt64(s))
        return FitInteger(code, s, 0, false, value, to, out, error);
    if (value.GetUInt64(u))
        return FitInteger(code, 0, u, true, value, to, out, error);
    if (value.IsReal())
    {
        if (code == TypeCode::kChar)
            return Fail(error, "a real number does not convert to Char");
        value.GetDouble(real);
        return RealToInteger(real, code, value, to, out, error);
    }
    if (value.IsBool())
        return FitInteger(code, value.AsBool() ? 1 : 0, 0, false, value, to, out, error);
    if (const char16_t* c = value.TryGet<char16_t>())
        return FitInteger(code, int64_t(*c), 0, false, value, to, out, error);
    if (const EnumValue* e = value.AsEnum())
        return FitInteger(code, e->value, 0, false, value, to, out, error);
    if (value.IsString())
    {
        // For Char, text means the character itself: "7" becomes U+0037, while the integer 7
        // becomes U+0007.
        if (code == TypeCode::kChar)
        {
            char16_t c = 0;
            if (!ParseChar(value.AsString(), c))
                return Fail(error, "\"" + value.AsString() + "\" is not one character");
            out = Value(c);
            return true;
        }
        // Text above the Int64 maximum, such as "18446744073709551615", fails the first parse and
        // is caught by the second. Text like "300" for Int8 parses here and is then refused by the
        // range check.
        if (ParseInt64(value.AsString(), s))
            return FitInteger(code, s, 0, false, value, to, out, error);
        if (ParseUInt64(value.AsString(), u))
            return FitInteger(code, 0, u, true, value, to, out, error);
        return Fail(error, "\"" + value.AsString() + "\" is not an integer");
    }
    return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " + to.Name());
}

bool ToReal(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    double real = 0;
    // Widening a float to double is exact, so a float that goes on to a Single target comes back
    // unchanged.
    if (const float* f = value.TryGet<float>())
        real = *f;
    else if (value.GetDouble(real))
    {
    }
    else if (value.IsBool())
        real = value.AsBool() ? 1.0 : 0.0;
    else if (value.IsString())
    {
        if (!ParseDouble(value.AsString(), real))
            return Fail(error, "\"" + value.AsString() + "\" is not a number");
    }
    else
        return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " + to.Name());
    if (to.code == TypeCode::kDouble)
    {
        out = Value(real);
        return true;
    }
    // Only finite numbers are checked: 1e300 is refused instead of overflowing, while infinity and
    // NaN pass through, as Single can hold them. Digits beyond float precision are rounded without
    // an error.
    if (std::isfinite(real) && std::fabs(real) > double(std::numeric_limits<float>::max()))
        return Fail(error, "value " + value.ToText() + " does not fit in Single");
    out = Value(static_cast<float>(real));
    return true;
}

bool ToBool(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    if (value.IsBool())
    {
        out = value;
        return true;
    }
    double real = 0;
    if (value.GetDouble(real))
    {
        // Any number other than zero is true, including 0.5 and NaN.
        out = Value(real != 0.0);
        return true;
    }
    if (value.IsString())
    {
        // Case and surrounding blanks are ignored, so " TRUE " is accepted. Number text such as
        // "1" is not.
        std::string_view text = Trim(value.AsString());
        if (EqualsIgnoreCase(text, "true"))
            out = Value(true);
        else if (EqualsIgnoreCase(text, "false"))
            out = Value(false);
        else
            return Fail(error, "\"" + value.AsString() + "\" is not true or false");
        return true;
    }
    return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " + to.Name());
}

bool ToText(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    if (value.IsString())
    {
        out = value;
        return true;
    }
    // None becomes empty text, not an error, so the result no longer tells the two apart.
    if (value.IsNone())
    {
        out = Value(std::string());
        return true;
    }
    if (value.IsNumber() || value.IsBool() || value.IsEnum() || value.kind() == ValueKind::kChar)
    {
        out = Value(value.ToText());
        return true;
    }
    return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " + to.Name());
}

bool ToEnum(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    const TypeInfo* type = to.type();
    if (type == nullptr)
        return Fail(error, "enumeration without a registered type");
    if (const EnumValue* e = value.AsEnum())
    {
        // Enumeration values never cross types, even when their numbers agree; going through an
        // integer target first drops the type.
        if (e->type != type)
            return Fail(error, "a value of " + (e->type ? e->type->fullName : std::string("?")) +
                                   " does not convert to " + type->fullName);
        out = value;
        return true;
    }
    int64_t number = 0;
    uint64_t u = 0;
    bool isNumber = value.GetInt64(number);
    if (!isNumber && value.GetUInt64(u))
    {
        // The UInt64 value 18446744073709551615 becomes -1 here, and the lookup below is made with
        // that signed number.
        number = static_cast<int64_t>(u);  // a 64-bit unsigned enumeration keeps its bits
        isNumber = true;
    }
    if (isNumber)
    {
        // A number must belong to the enumeration as its type information defines it; others are
        // refused here, not stored.
        if (!type->IsEnumValueDefined(number))
            return Fail(error, value.ToText() + " is no value of " + type->fullName);
        out = Value::Enum(*type, number);
        return true;
    }
    if (value.IsString())
    {
        // ParseEnum is handed the error pointer itself, so no message is added here.
        if (!type->ParseEnum(value.AsString(), number, error))
            return false;
        out = Value::Enum(*type, number);
        return true;
    }
    return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " + type->fullName);
}

bool ToRecord(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    const TypeInfo* type = to.type();
    // Records need exactly the same type; unlike classes, no IsA test is made.
    if (type != nullptr && value.IsRecord() && value.RecordType() == type)
    {
        out = value;
        return true;
    }
    return Fail(error, "cannot convert " + (value.IsRecord() ? value.RecordType()->fullName : std::string(ValueKindName(value.kind()))) +
                           " to " + (type ? type->fullName : std::string("a record")));
}

bool ToClass(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    // None is a valid value for any class target, and is taken before the type is looked at.
    if (value.IsNone())
    {
        out = Value();
        return true;
    }
    const TypeInfo* type = to.type();
    if (!value.IsObjectOrNone())
        return Fail(error, std::string("cannot convert ") + ValueKindName(value.kind()) + " to " +
                               (type ? type->fullName : std::string("an object")));
    Reflected* object = value.AsObject();
    if (object == nullptr)
    {
        // A destroyed engine object or an owned object already handed over reads as none.
        out = Value();
        return true;
    }
    // An object of the target type or one that IsA accepts passes. A target with no registered
    // type takes any object.
    if (type != nullptr && !object->GetType().IsA(*type))
        return Fail(error, "an object of " + object->GetType().fullName + " is not a " + type->fullName);
    out = value;
    return true;
}

}  // namespace

// Rounds to the nearest whole number, with exact halves going to the even neighbour: 2.5 gives 2,
// 3.5 gives 4 and -2.5 gives -2. Infinity and NaN come back as they are.
double RoundHalfToEven(double value)
{
    if (!std::isfinite(value))
        return value;
    double below = std::floor(value);
    double fraction = value - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    // Here the value lies exactly halfway. For -2.5, below is -3 and fmod gives -1, so the result
    // is -3 + 1 = -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Accepts a whole decimal number with blanks around it, and fails on empty, overflowing or partly
// numeric text. Use out only on true: "12abc" stores 12 before the end check fails.
bool ParseInt64(std::string_view text, int64_t& out)
{
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseUInt64(std::string_view text, uint64_t& out)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Negative text is refused outright, so "-1" can never wrap to a large number.
    if (text.empty() || text.front() == '-')
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // Parsed into a local so that out stays untouched when trailing text, as in "1.5x", makes the
    // parse fail.
    double parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A number too large for a double, such as "1e999", is reported through ec and fails; it does
    // not become infinity.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    out = parsed;
    return true;
}

std::string FormatDouble(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double, whatever the locale. That fits well within the buffer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string FormatFloat(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // The float overload matters: 0.1f gives "0.1", whereas widened to double first it would give
    // "0.10000000149011612".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The error text is set only on failure, so test the returned value and not the text.
bool ConvertValue(const Value& value, const TypeRef& to, Value& out, std::string* error)
{
    switch (to.code)
    {
    case TypeCode::kBool: return ToBool(value, to, out, error);
    case TypeCode::kInt8:
    case TypeCode::kUInt8:
    case TypeCode::kInt16:
    case TypeCode::kUInt16:
    case TypeCode::kInt32:
    case TypeCode::kUInt32:
    case TypeCode::kInt64:
    case TypeCode::kUInt64:
    case TypeCode::kChar: return ToInteger(value, to, out, error);
    case TypeCode::kFloat:
    case TypeCode::kDouble: return ToReal(value, to, out, error);
    case TypeCode::kString: return ToText(value, to, out, error);
    case TypeCode::kEnum: return ToEnum(value, to, out, error);
    case TypeCode::kRecord: return ToRecord(value, to, out, error);
    case TypeCode::kClass: return ToClass(value, to, out, error);
    case TypeCode::kObject:
        // An Object target takes every value as it is, none and collections included, with no
        // check.
        out = value;
        return true;
    case TypeCode::kList:
    case TypeCode::kArray:
    // Collection kinds leave the switch and reach the error below, even if the value already holds
    // a collection.
    case TypeCode::kDictionary: break;
    }
    return Fail(error, "collections convert element by element through their member, not as one value");
}

}  // namespace QuorvEngine
