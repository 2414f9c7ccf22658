#include "foundation/files/Utf8.h"

#include "engine/core/Utf8Append.h"

namespace CommonTools::Utils {

void AppendCodePoint(std::string& out, char32_t cp) { QuorvEngine::AppendUtf8(out, cp); }

char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byteAt(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }

    // The allowed range of the second byte depends on the lead (no overlong forms, no surrogates,
    // nothing above U+10FFFF); later bytes are plain continuation bytes.
    std::size_t length = 0;
    uint8_t secondLow = 0x80;
    uint8_t secondHigh = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        ++pos;
        return c_replacementCharacter;
    }

    std::size_t i = pos + 1;
    for (std::size_t n = 1; n < length; ++n, ++i) {
        const uint8_t low = n == 1 ? secondLow : 0x80;
        const uint8_t high = n == 1 ? secondHigh : 0xBF;
        if (i >= text.size() || byteAt(i) < low || byteAt(i) > high) {
            pos = i;
            return c_replacementCharacter;
        }
        cp = (cp << 6) | (byteAt(i) & 0x3F);
    }
    pos = i;
    return cp;
}

std::string DecodeUtf8(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A valid sequence re-encodes to the same bytes; a malformed one to U+FFFD.
        AppendCodePoint(out, NextCodePoint(text, pos));
    }
    return out;
}

} // namespace CommonTools::Utils
