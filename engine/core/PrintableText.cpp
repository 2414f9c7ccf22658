#include "engine/core/PrintableText.h"

#include <cstdint>

namespace QuorvEngine {

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes starting at i, or 0 when there is
// none there (overlong forms, surrogates and code points past U+10FFFF are not well-formed) or it is a
// control character.
size_t SequenceLength(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xC2)
    {
        // U+0080 to U+009F are the C1 controls, which some terminals obey as they would ESC sequences.
        length = 2;
        low = 0xA0;
    }
    else if (lead >= 0xC3 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
    {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

constexpr char c_hex[] = "0123456789ABCDEF";

// The code point of a well-formed sequence of the given length.
uint32_t CodePointOf(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    uint32_t point = sequence.size() == 2 ? lead & 0x1Fu : sequence.size() == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (size_t k = 1; k < sequence.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
    return point;
}

// Characters a terminal shows as nothing or as a plain space: the non-ASCII spaces and the default
// ignorable code points.
bool PrintsAsNothingOrASpace(uint32_t point)
{
    struct Range
    {
        uint32_t first;
        uint32_t last;
    };
    static constexpr Range c_ranges[] = {
        {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x1680, 0x1680},
        {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},
        {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Range& range : c_ranges)
        if (point >= range.first && point <= range.last)
            return true;
    return false;
}

std::string Printable(std::string_view text, bool exact)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            if (const size_t length = SequenceLength(text, i))
            {
                const std::string_view sequence = text.substr(i, length);
                i += length;
                const uint32_t point = CodePointOf(sequence);
                if (!exact || !PrintsAsNothingOrASpace(point))
                {
                    out.append(sequence);
                    continue;
                }
                const int digits = point > 0xFFFF ? 8 : 4;
                out += point > 0xFFFF ? "\\U" : "\\u";
                for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
                    out += c_hex[(point >> shift) & 0xF];
                continue;
            }
        }
        ++i;
        switch (c)
        {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '\b': out += "\\b"; continue;
            default: break;
        }
        if (c < 0x20 || c >= 0x7F)
        {
            out += "\\x";
            out += c_hex[c >> 4];
            out += c_hex[c & 0xF];
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string PrintableText(std::string_view text) { return Printable(text, false); }

std::string PrintableExactText(std::string_view text) { return Printable(text, true); }

std::string QuotedPrintable(std::string_view text) { return "\"" + PrintableText(text) + "\""; }

}  // namespace QuorvEngine
