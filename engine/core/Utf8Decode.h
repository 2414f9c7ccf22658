#pragma once

#include <cstddef>
#include <string_view>

namespace QuorvEngine {

// Reads the code point of UTF-8 text at i and moves i past it. A malformed or cut-off sequence gives
// U+FFFD and moves on by one byte, so every byte is passed over exactly once.
inline char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    const size_t extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
    if (extra == 0 || i + extra > text.size())
        return U'\uFFFD';
    char32_t cp = lead & (0x3F >> extra);
    for (size_t k = 0; k < extra; ++k)
    {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return U'\uFFFD';
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra;
    return cp;
}

}  // namespace QuorvEngine
