#include "foundation/files/FileReplaceStrings.h"

#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

using CommonTools::Utils::FileReplaceStrings;

TEST(FileReplaceStrings, EnforceKeyFormatAddsOnlyMissingBraces)
{
    EXPECT_EQ(FileReplaceStrings::EnforceKeyFormat("Data"), "{Data}");
    EXPECT_EQ(FileReplaceStrings::EnforceKeyFormat("{Data}"), "{Data}");
    EXPECT_EQ(FileReplaceStrings::EnforceKeyFormat("{Data"), "{Data}");
    EXPECT_EQ(FileReplaceStrings::EnforceKeyFormat("Data}"), "{Data}");
    EXPECT_EQ(FileReplaceStrings::EnforceKeyFormat(""), "{}");
}

TEST(FileReplaceStrings, FolderTokensExpandAndCollapse)
{
    BrimorTest::CaptureOutput output;
    FileReplaceStrings table;
    table.RegisterReplaceString("Data", "C:\\Game\\Data\\");
    EXPECT_TRUE(table.HasReplaceString("Data"));
    EXPECT_TRUE(table.HasReplaceString("{Data}"));
    EXPECT_EQ(table.GetReplaceString("Data"), "C:/Game/Data");
    ASSERT_EQ(table.GetPairs().size(), 1u);
    EXPECT_EQ(table.GetPairs()[0].first, "{Data}");

    struct Case {
        const char* absolute;
        const char* relative;
        const char* back;
    };
    const Case cases[] = {
        {"C:\\Game\\Data\\x.txt", "{Data}/x.txt", "C:/Game/Data/x.txt"},
        {"C:/Game/Data/a/C:/Game/Data/b", "{Data}/a/{Data}/b", "C:/Game/Data/a/C:/Game/Data/b"},
        {"c:/game/data/x.txt", "c:/game/data/x.txt", "c:/game/data/x.txt"},  // case-sensitive
        {"D:/Other/x.txt", "D:/Other/x.txt", "D:/Other/x.txt"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.MakeRelativeFilename(c.absolute), c.relative) << c.absolute;
        EXPECT_EQ(table.MakeAbsoluteFilename(c.relative), c.back) << c.relative;
    }
    // Expanding leaves backslashes as they are.
    EXPECT_EQ(table.MakeAbsoluteFilename("{Data}\\x.txt"), "C:/Game/Data\\x.txt");
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
}

TEST(FileReplaceStrings, RegistrationOrderDecidesOverlappingFolders)
{
    FileReplaceStrings table;
    table.RegisterReplaceString("Root", "/game");
    table.RegisterReplaceString("Data", "/game/data");
    // The root is replaced first, so the longer folder never matches.
    EXPECT_EQ(table.MakeRelativeFilename("/game/data/x"), "{Root}/data/x");
    EXPECT_EQ(table.MakeAbsoluteFilename("{Data}/x"), "/game/data/x");
}

TEST(FileReplaceStrings, ConflictingRegistrationKeepsTheFirstAndWarns)
{
    BrimorTest::CaptureOutput output;
    FileReplaceStrings table;
    table.RegisterReplaceString("Data", "/a/data");
    table.RegisterReplaceString("{Data}", "/a/data/");  // same folder: nothing happens
    EXPECT_EQ(output.Count(), 0u);
    table.RegisterReplaceString("Data", "/b/data");
    EXPECT_EQ(table.GetReplaceString("Data"), "/a/data");
    EXPECT_EQ(table.GetPairs().size(), 1u);
    const std::vector<std::string> expected = {"Registering multiple values for the same root folder", "{Data}", "/a/data",
                                               "/b/data"};
    EXPECT_EQ(output.Warnings(), expected);
    EXPECT_EQ(output.Count(), 4u) << output.Dump();
}

TEST(FileReplaceStrings, UnknownAndRemovedTokens)
{
    FileReplaceStrings table;
    EXPECT_EQ(table.GetReplaceString("Nope"), "");
    EXPECT_FALSE(table.HasReplaceString("Nope"));
    table.RegisterReplaceString("Data", "/d");
    table.RegisterReplaceString("Save", "/s");
    table.UnregisterReplaceString("{Data}");
    table.UnregisterReplaceString("Nope");
    EXPECT_FALSE(table.HasReplaceString("Data"));
    EXPECT_EQ(table.MakeRelativeFilename("/d/x"), "/d/x");
    EXPECT_EQ(table.MakeRelativeFilename("/s/x"), "{Save}/x");
}

TEST(FileReplaceStrings, EmptyFolderReplacesNothing)
{
    FileReplaceStrings table;
    table.RegisterReplaceString("Root", "/");
    EXPECT_EQ(table.GetReplaceString("Root"), "");
    EXPECT_EQ(table.MakeRelativeFilename("/x/y"), "/x/y");
    EXPECT_EQ(table.MakeAbsoluteFilename("{Root}/x"), "/x");
}
