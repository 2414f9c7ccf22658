#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CommonTools::Utils {

constexpr char32_t c_replacementCharacter = 0xFFFD;

// Decodes the code point at pos and moves pos past it. A malformed sequence gives the replacement
// character and consumes only its longest valid start (at least one byte), the way the platform's
// own decoder treats bad bytes, so that decoding always makes progress.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (callers pass valid scalar values).
void AppendCodePoint(std::string& out, char32_t cp);

// Outside bytes to UTF-8 text: valid sequences are kept, every malformed one becomes U+FFFD.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

} // namespace CommonTools::Utils
