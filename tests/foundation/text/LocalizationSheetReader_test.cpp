/*
 * Exercises the binary localization sheet and its plain-text source form. WriteSheet turns entries
 * into bytes that LocalizationSheetReader hands back through a callback; FormatSheetSource and
 * ParseSheetSource make the same round trip as text. A binary sheet is a plain six-byte header, a
 * table of one-byte key lengths, a table of two-byte text lengths, then the encrypted keys and
 * texts. The damaged sheets are cut or patched at offsets worked out from that layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/content/SheetSource.h"
#include "app/content/SheetWriter.h"
#include "foundation/files/Encrypto.h"
#include "foundation/text/LocalizationSheetReader.h"

using BrimorContent::SheetEntry;

namespace {

std::vector<uint8_t> Write(const std::vector<SheetEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BrimorContent::WriteSheet(entries, bytes, error)) << error;
    return bytes;
}

struct ReadResult
{
    bool ok = false;
    std::vector<SheetEntry> entries;
    std::string failure;
};

// Takes the bytes by value, so whatever the reader does to them cannot reach the caller's copy.
// Entries are collected as they are handed over, which keeps those delivered before a failure.
ReadResult Read(std::vector<uint8_t> bytes)
{
    ReadResult result;
    result.ok = LocalizationSheetReader::Read(
        bytes, [&](std::string key, std::string text) { result.entries.push_back({std::move(key), std::move(text)}); },
        result.failure);
    return result;
}

void ExpectSameEntries(const std::vector<SheetEntry>& expected, const std::vector<SheetEntry>& actual)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].key, actual[i].key) << "entry " << i;
        EXPECT_EQ(expected[i].text, actual[i].text) << "entry " << i;
    }
}

const std::vector<SheetEntry> c_threeEntries = {
    {"FIRST_KEY", "one"},
    {"second_key", "zwei \xC3\xA4"},
    {"THIRD", "trois"},
};

}  // namespace

TEST(LocalizationSheetReaderTest, WhatTheWriterLaysOutReadsBackWholeAndInOrder)
{
    // 255 and 65535 are the largest lengths the one-byte and two-byte tables can hold. The two
    // keys that differ only in case must both come back, since merging is not the reader's job.
    const std::vector<SheetEntry> entries = {
        {std::string(255, 'K'), std::string(65535, 't')},
        {"GLOBAL_CODE_OKAY", "Okay"},
        {"empty_text", ""},
        {"global_code_okay", "Later wins in the service, both are in the file"},
        {"CJK", "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87"},
    };
    std::vector<uint8_t> bytes = Write(entries);
    // The header and the length tables are plain; the key block is not.
    ASSERT_GE(bytes.size(), 6u + 3 * entries.size());
    // With five entries the key lengths sit at 6 to 10, the text lengths at 11 to 20, and the key
    // block starts at 21.
    EXPECT_EQ(bytes[0], entries.size());
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[6], 255);
    EXPECT_EQ(bytes[6 + entries.size()], 0xFF);
    EXPECT_EQ(bytes[6 + entries.size() + 1], 0xFF);
    EXPECT_NE(bytes[6 + 3 * entries.size()], static_cast<uint8_t>('K'));

    ReadResult result = Read(bytes);
    EXPECT_TRUE(result.ok) << result.failure;
    ExpectSameEntries(entries, result.entries);
}

TEST(LocalizationSheetReaderTest, AHeaderOnlySheetHoldsNoEntries)
{
    ReadResult result = Read({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(result.ok) << result.failure;
    EXPECT_TRUE(result.entries.empty());
}

TEST(LocalizationSheetReaderTest, PaddingBetweenTheKeyAndTextBlocksIsSkipped)
{
    // Two entries, keys "AB" and "C", texts "xyz" and "w", with four bytes of padding after the keys.
    std::vector<uint8_t> bytes = {2, 0, 7, 0, 0, 0, 2, 1, 3, 0, 1, 0};
    // The text offset 7 in the header counts from here, the end of the tables: three key bytes
    // plus four of padding.
    const size_t keyBlock = bytes.size();
    for (char c : std::string("ABC????xyzw"))
        bytes.push_back(static_cast<uint8_t>(c));
    // Keys, padding and texts are encrypted as one run; the header and the tables in front of them
    // stay plain.
    Encrypto::EncryptoIt(bytes, static_cast<int32_t>(keyBlock), static_cast<int32_t>(bytes.size()));

    ReadResult result = Read(bytes);
    EXPECT_TRUE(result.ok) << result.failure;
    ExpectSameEntries({{"AB", "xyz"}, {"C", "w"}}, result.entries);
}

TEST(LocalizationSheetReaderTest, ADamagedSheetKeepsTheEntriesBeforeTheDamage)
{
    const std::vector<uint8_t> whole = Write(c_threeEntries);
    const size_t tables = 6 + 3 * c_threeEntries.size();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t entriesKept;
    };
    std::vector<uint8_t> hugeTextOffset = whole;
    hugeTextOffset[2] = hugeTextOffset[3] = hugeTextOffset[4] = hugeTextOffset[5] = 0xFF;
    // The text lengths start at 6 + 3 = 9 with two bytes each, low byte first, so the second one
    // is at 11 and 12.
    std::vector<uint8_t> longSecondText = whole;
    longSecondText[6 + 3 + 2] = 0x40;  // the second text claims 0x1040 bytes
    longSecondText[6 + 3 + 3] = 0x10;
    // An entry is delivered once its own text is found whole: losing the final byte costs only the
    // third entry, and an overlong second text still leaves the first. Damage to the header, the
    // tables, the key block or the text offset leaves none.
    const std::vector<Case> cases = {
        {"last text one byte short", std::vector<uint8_t>(whole.begin(), whole.end() - 1), 2},
        {"second text runs past the end", longSecondText, 1},
        {"cut inside the length tables", std::vector<uint8_t>(whole.begin(), whole.begin() + tables - 2), 0},
        {"cut inside the key block", std::vector<uint8_t>(whole.begin(), whole.begin() + tables + 3), 0},
        {"cut inside the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 3), 0},
        {"text block offset far past the end", hugeTextOffset, 0},
        {"nothing at all", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadResult result = Read(c.bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.failure.empty());
        ExpectSameEntries(std::vector<SheetEntry>(c_threeEntries.begin(), c_threeEntries.begin() + c.entriesKept),
                          result.entries);
    }
}

TEST(LocalizationSheetReaderTest, BytesThatAreNotUtf8DecodeToTheReplacementCharacter)
{
    // The literal is split because the b would otherwise be read as another digit of the hex
    // escape. A bad byte is not damage: the read succeeds and the byte becomes U+FFFD, EF BF BD in
    // UTF-8.
    ReadResult result = Read(Write({{"KEY", std::string("a\xFF" "b")}}));
    ASSERT_TRUE(result.ok) << result.failure;
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].text, "a\xEF\xBF\xBD" "b");
}

// Each input is one past a limit: 256 for a one-byte key length, 65536 for a two-byte text length
// and for the two-byte entry count.
TEST(LocalizationSheetWriterTest, RefusesWhatTheFormatCannotHold)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BrimorContent::WriteSheet({{std::string(256, 'k'), "x"}}, bytes, error));
    EXPECT_NE(error.find("at most 255"), std::string::npos) << error;
    EXPECT_FALSE(BrimorContent::WriteSheet({{"k", std::string(65536, 'x')}}, bytes, error));
    EXPECT_FALSE(BrimorContent::WriteSheet(std::vector<SheetEntry>(65536, {"k", "x"}), bytes, error));
}

TEST(SheetSourceTest, ADumpReadsBackToTheSameEntries)
{
    const std::vector<SheetEntry> entries = {
        {"GLOBAL_CODE_OKAY", "Okay"},
        {"ESCAPES_STAY_LITERAL", "Line\\nbreak and \"\"quoted\"\""},
        {"LEADING_BLANK", "  two blanks first"},
        {"TRAILING_BLANKS", "ends in blanks \t "},
        {"RAW_CONTROL", "tab\there, cr\rlf\nend"},
        {"LITERAL_ESCAPE_START", "looks like \\u{41} but is not"},
        {"KEY WITH = AND BLANK", "odd key"},
        {"#NOT_A_COMMENT", "hash key"},
        {"EMPTY", ""},
        {"UNICODE", "Espa\xC3\xB1ol mexicano"},
    };
    const std::string source = BrimorContent::FormatSheetSource(entries);
    std::vector<SheetEntry> parsed;
    std::string error;
    ASSERT_TRUE(BrimorContent::ParseSheetSource(source, parsed, error)) << error << "\n" << source;
    ExpectSameEntries(entries, parsed);
    // One line per entry: nothing the dump writes breaks a line.
    EXPECT_EQ(std::count(source.begin(), source.end(), '\n'), static_cast<std::ptrdiff_t>(entries.size()));
}

TEST(SheetSourceTest, ReadsCommentsBlankLinesCrLfAndEscapes)
{
    // Blanks around a key are dropped, but just one blank after the equals sign is, so two leave
    // one in the text. The byte order mark and the carriage returns must not end up in a key or
    // text.
    const std::string source =
        "\xEF\xBB\xBF# a comment\r\n"
        "\r\n"
        "  SPACED_KEY   =  kept one blank\r\n"
        "NO_BLANK =no blank\n"
        "CHAR = \\u{48}\\u{e9}\\u{1F600}\n"
        "LAST = no newline at the end";
    std::vector<SheetEntry> parsed;
    std::string error;
    ASSERT_TRUE(BrimorContent::ParseSheetSource(source, parsed, error)) << error;
    ExpectSameEntries({{"SPACED_KEY", " kept one blank"},
                       {"NO_BLANK", "no blank"},
                       {"CHAR", "H\xC3\xA9\xF0\x9F\x98\x80"},
                       {"LAST", "no newline at the end"}},
                      parsed);
}

TEST(SheetSourceTest, BadSourcesAreRefusedWithTheLine)
{
    struct Case
    {
        std::string source;
        std::string error;
    };
    // Line numbers count from 1. 110000 is one past the last Unicode code point, D800 is a
    // surrogate, and \xC3 opens a two-byte sequence that the following blank does not complete.
    const std::vector<Case> cases = {
        {"GOOD = x\nno equals sign\n", "line 2"},
        {" = no key\n", "key is empty"},
        {"K = \\u{110000}\n", "malformed"},
        {"K = \\u{D800}\n", "malformed"},
        {"K = \\u{zz}\n", "malformed"},
        {"K = \\u{41\n", "malformed"},
        {"K = bad \xC3 byte\n", "not valid UTF-8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        std::vector<SheetEntry> parsed;
        std::string error;
        EXPECT_FALSE(BrimorContent::ParseSheetSource(c.source, parsed, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
