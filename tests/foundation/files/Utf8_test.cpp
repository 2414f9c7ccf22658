/*
 * Feeds raw bytes to DecodeUtf8 and checks that valid text passes unchanged while malformed bytes
 * turn into U+FFFD.
 */
#include "foundation/files/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CommonTools::Utils::DecodeUtf8;

namespace {
// Goes through a byte vector of known length, so a zero byte inside the text is kept.
std::string Decode(const std::string& raw)
{
    const std::vector<uint8_t> bytes(raw.begin(), raw.end());
    return DecodeUtf8(bytes);
}
const std::string R = "\xEF\xBF\xBD";  // U+FFFD
} // namespace

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters)
{
    struct Case {
        std::string raw;
        std::string decoded;
    };
    // A sequence cut short gives one replacement in total; one that is invalid from its second
    // byte gives one for each byte.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xFF", R},
        {"a\x80" "b", "a" + R + "b"},
        {"\xC0\xAF", R + R},                  // overlong
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xE2\x82", R},                      // truncated: one replacement for the valid start
        {"\xE2\x82" "A", R + "A"},
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {R, R},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.raw), c.decoded);
    }
}
