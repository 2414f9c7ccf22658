/*
 * Converts between UTF-8 text and UTF-16 bytes one code point at a time, leaving the UTF-8 side to
 * NextCodePoint and AppendCodePoint.
 */
#include "foundation/files/Utf16.h"

#include "foundation/files/Utf8.h"

namespace CommonTools::Utils {

std::vector<uint8_t> EncodeUtf16LE(std::string_view text)
{
    std::vector<uint8_t> bytes;
    // Enough for any input: one to three bytes give at most one 2-byte unit, four bytes at most
    // two.
    bytes.reserve(text.size() * 2);
    const auto push = [&](uint32_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodePoint(text, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00 and is stored as 3D D8 00
            // DE.
            const uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
            push(0xD800 + (v >> 10));
            push(0xDC00 + (v & 0x3FF));
        } else {
            push(static_cast<uint32_t>(cp));
        }
    }
    return bytes;
}

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t i) -> uint32_t {
        return bigEndian ? (uint32_t{bytes[i]} << 8) | bytes[i + 1] : (uint32_t{bytes[i + 1]} << 8) | bytes[i];
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        // A pair needs four bytes. If the second unit is no low surrogate, only the first is
        // replaced and the second is decoded by itself in the next round.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000) {
            u = c_replacementCharacter;
        }
        AppendCodePoint(out, u);
    }
    if (i < bytes.size()) {
        AppendCodePoint(out, c_replacementCharacter);
    }
    return out;
}

} // namespace CommonTools::Utils
