#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuorvEngine::PrintableText;
using QuorvEngine::QuotedPrintable;

TEST(PrintableTextTest, ControlCharactersAndBytesOutsideUtf8AreEscapedAndLettersKept)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"Bundles/e1.bytes", "Bundles/e1.bytes"},
        {"say \"hi\" \\ there", "say \\\"hi\\\" \\\\ there"},
        {"a\nb\rc\td\be", "a\\nb\\rc\\td\\be"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x8c\x8a", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x8c\x8a"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xc0\x80", "\\xC0\\x80"},          // an overlong NUL
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"cut \xe2\x82", "cut \\xE2\\x82"},
        {"\xc2\x9b" "31m \xc2\xa0", "\\xC2\\x9B" "31m \xc2\xa0"},  // a C1 control (CSI) goes; a no-break space stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
    EXPECT_EQ(QuotedPrintable("a\x1b"), "\"a\\x1B\"");
}

// For a value refused for what it holds, the characters that print as nothing or as a plain space
// show too; everything else reads as PrintableText gives it.
TEST(PrintableTextTest, TheExactFormShowsCharactersThatPrintAsNothingOrASpace)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"7", "7"},
        {"\u200B7", "\\u200B7"},                 // zero-width space
        {"7\u00A0", "7\\u00A0"},                 // no-break space
        {"a\u2003b\u3000c", "a\\u2003b\\u3000c"},  // wide spaces
        {"\u202Eevil", "\\u202Eevil"},           // a direction override
        {"\uFEFF1", "\\uFEFF1"},                 // the byte-order mark
        {"\u00AD", "\\u00AD"},                   // a soft hyphen
        {"x\U000E0041", "x\\U000E0041"},         // a tag character
        {"Gr\u00FC\u00DFe \u20AC \U0001F30A", "Gr\u00FC\u00DFe \u20AC \U0001F30A"},
        {"\x1b[2J \"q\" \xff", "\\x1B[2J \\\"q\\\" \\xFF"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(QuorvEngine::PrintableExactText(c.in), c.out) << c.out;
        EXPECT_EQ(PrintableText(c.in), c.in.find('\x1b') == std::string::npos ? c.in : "\\x1B[2J \\\"q\\\" \\xFF")
            << "the plain form keeps them";
    }
}
