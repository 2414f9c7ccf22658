#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CommonTools::Utils {

// UTF-8 text to UTF-16 little-endian bytes without a byte-order mark; malformed UTF-8 becomes U+FFFD.
std::vector<uint8_t> EncodeUtf16LE(std::string_view text);

// UTF-16 bytes (no byte-order mark expected) to UTF-8 text. Unpaired surrogates and a dangling odd
// byte become U+FFFD, so any bytes decode.
std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian = false);

} // namespace CommonTools::Utils
