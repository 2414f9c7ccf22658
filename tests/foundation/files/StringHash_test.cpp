/*
 * Pins a 32-bit hash and the names built from it to fixed values. The hash multiplies by the FNV
 * prime and then combines the byte; a tag is a prefix followed by the hash in upper-case hex. The
 * path, file name and scrambling functions put such tags together, so a change to the hash shows
 * in nearly every test here.
 */
#include "foundation/files/StringHash.h"

#include <gtest/gtest.h>

#include <string>

using CommonTools::Utils::StringHash;

TEST(StringHash, KnownHashesAndTags)
{
    struct Case {
        const char* text;
        uint32_t hash;
        const char* tag;  // with "__"
    };
    // A single character shows the last step: "a" gives 0x050C5D1F ^ 0x61 = 0x050C5D7E. Tags vary
    // in length, because a non-zero hash is not padded while hash 0 prints eight zeros.
    const Case cases[] = {
        {"abc", 0x439C2F4Bu, "__439C2F4B"},
        {"a", 0x050C5D7Eu, "__50C5D7E"},  // no leading zero
        {"x", 0x050C5D67u, "__50C5D67"},
        {"level_a", 0x4CE3F761u, "__4CE3F761"},
        {"Level_A", 0xBC2589A1u, "__BC2589A1"},  // the tag itself does not lower-case
        {"", 0u, "__00000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHash::MakeTag(c.text), c.hash) << c.text;
        EXPECT_EQ(StringHash::MakeTagString(c.text, "__"), c.tag) << c.text;
    }
    // Empty text gives 0 whatever the basis, not the basis itself.
    EXPECT_EQ(StringHash::HashFNV1a(12345u, ""), 0u);
    // Multiply first, then combine: one byte from basis b gives (b * prime) ^ byte.
    EXPECT_EQ(StringHash::HashFNV1a(1u, "A"), (1u * 16777619u) ^ 'A');
}

TEST(StringHash, CharactersAbove127HashAsOneQuestionMarkEach)
{
    EXPECT_EQ(StringHash::MakeTag("caf\xC3\xA9"), StringHash::MakeTag("caf?"));              // é, two bytes
    // The literal is split because a hex escape would otherwise take in the digit 1.
    EXPECT_EQ(StringHash::MakeTag("\xE2\x82\xAC" "1"), StringHash::MakeTag("?1"));           // €, three bytes
    EXPECT_EQ(StringHash::MakeTag("\xF0\x9F\x98\x80"), StringHash::MakeTag("?"));            // outside the BMP
    EXPECT_EQ(StringHash::MakeTag("a\xFF" "b"), StringHash::MakeTag("a?b"));                 // stray byte
    EXPECT_EQ(StringHash::MakeTag("caf?"), 0xE5B6A334u);
}

TEST(StringHash, TagPaths)
{
    const std::string audio = StringHash::MakeTagString("audio", "__");
    const std::string music = StringHash::MakeTagString("music", "__");
    const std::string theme = StringHash::MakeTagString("theme", "__");
    EXPECT_EQ(audio, "__3FC40859");
    // Both slash styles separate parts, and each part is lower-cased before hashing. The parts
    // carry "__" although "T_" is passed; the empty path below does use the given prefix.
    EXPECT_EQ(StringHash::MakeTagStringPath("Audio\\Music/Theme", "T_"), audio + "/" + music + "/" + theme);
    EXPECT_EQ(StringHash::MakeTagStringPath("Audio\\Music/Theme", "__"), audio + "/" + music + "/" + theme);
    // A leading or doubled slash yields an empty part, which is tagged as zeros and not dropped.
    EXPECT_EQ(StringHash::MakeTagStringPath("/Audio//Theme", "__"), "__00000000/" + audio + "/__00000000/" + theme);
    EXPECT_EQ(StringHash::MakeTagStringPath("", "T_"), "T_00000000");
}

TEST(StringHash, TagFilenamePathTagsOnlyTheLowerCasedFileName)
{
    struct Case {
        const char* path;
        std::string expected;
    };
    // The extension starts at the last dot and keeps its case; a dot with nothing after it is
    // dropped. A name without a folder gains a leading slash, but an empty path does not.
    const Case cases[] = {
        {"Bundles/Level_A.bytes", "Bundles/__4CE3F761.bytes"},
        {"Bundles/Level_A.BYTES", "Bundles/__4CE3F761.BYTES"},
        {"name.bytes", "/__2F8B3BF4.bytes"},
        {"Some/Deep/Dir/NAME.bytes", "Some/Deep/Dir/__2F8B3BF4.bytes"},
        {"archive.tar.gz", "/__807E92BE.gz"},
        {"name", "/__2F8B3BF4"},
        {"name.", "/__2F8B3BF4"},
        {"Dir/.bytes", "Dir/__00000000.bytes"},
        {"", "__00000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHash::TagFilenamePath(c.path, "__"), c.expected) << c.path;
    }
    EXPECT_EQ(StringHash::TagFilenamePath("", "T_"), "T_00000000");
}

TEST(StringHash, ScrambledNamesScrambleToThemselves)
{
    const std::string scrambled = StringHash::ScrambleClassname("Game.Foo");
    // The part before the dot takes "_1" and the last part "T_".
    EXPECT_EQ(scrambled, StringHash::MakeTagString("Game", "_1") + "." + StringHash::MakeTagString("Foo", "T_"));
    EXPECT_EQ(scrambled, "_18EE40837.T_40413FF3");
    EXPECT_EQ(StringHash::ScrambleClassname(scrambled), scrambled);
    EXPECT_EQ(StringHash::ScrambleClassname("Foo"), "T_40413FF3");
    // The prefix is "_1", so the hash here is 1E4A0400.
    EXPECT_EQ(StringHash::ScrambleMethodName("Bar"), "_11E4A0400");
    EXPECT_EQ(StringHash::ScrambleGenericName(""), "_100000000");
}
