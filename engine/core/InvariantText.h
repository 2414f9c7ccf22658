#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace QuorvEngine {

// Case rules that do not depend on the user's locale: only ASCII letters change case. Story keys, file
// names and enumeration names are compared this way everywhere.
constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The value of one hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline std::string ToLowerInvariant(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToLowerAscii(c);
    return out;
}

inline std::string ToUpperInvariant(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToUpperAscii(c);
    return out;
}

// The text without white space (ASCII blanks, tabs and line ends) at either end.
inline std::string_view TrimInvariant(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Exact equality of two texts without a library call: eight bytes at a time, the last word overlapping
// the one before it. For the short keys and ids the readers and the registry compare all the time.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b)
{
    const size_t size = a.size();
    if (size != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    auto word = [](const char* from) {
        uint64_t value;
        std::memcpy(&value, from, 8);
        return value;
    };
    if (size >= 8)
    {
        uint64_t differ = 0;
        for (size_t offset = 0; offset + 8 < size; offset += 8)
            differ |= word(x + offset) ^ word(y + offset);
        return (differ | (word(x + size - 8) ^ word(y + size - 8))) == 0;
    }
    if (size >= 4)
    {
        uint32_t x0, y0, x1, y1;
        std::memcpy(&x0, x, 4);
        std::memcpy(&y0, y, 4);
        std::memcpy(&x1, x + size - 4, 4);
        std::memcpy(&y1, y + size - 4, 4);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    for (size_t i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    return true;
}

constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && EqualsIgnoreCase(text.substr(0, start.size()), start);
}

constexpr bool EndsWithIgnoreCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && EqualsIgnoreCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace QuorvEngine
