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

}  // namespace

std::string PrintableText(std::string_view text)
{
    static constexpr char c_hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            if (const size_t length = SequenceLength(text, i))
            {
                out.append(text.substr(i, length));
                i += length;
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

std::string QuotedPrintable(std::string_view text) { return "\"" + PrintableText(text) + "\""; }

}  // namespace QuorvEngine
