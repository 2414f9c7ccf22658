/*
 * Pins how a manifest's text becomes a list of entries and how an entry is then judged.
 * ReadEntries does the splitting; EntryFileName strips the folders, and IsProtoBufEntry is given
 * that bare name. NamesManifest takes the entry as it stands, folders included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelManifest.h"

namespace {

TEST(LevelManifest, LinesEndingInEitherBreakGiveNoEmptyEntries)
{
    const std::vector<std::string> expected = {"Data/a.txt", "b.pbl.bytes", "c.txt"};
    // The last text mixes both break characters, so a run such as \n\r\n must count as one break.
    for (const char* text : {"Data/a.txt\nb.pbl.bytes\nc.txt", "Data/a.txt\r\nb.pbl.bytes\r\nc.txt\r\n",
                             "\n\nData/a.txt\r\rb.pbl.bytes\n\r\nc.txt\n\n"})
        EXPECT_EQ(LevelManifest::ReadEntries(text), expected) << text;
    EXPECT_TRUE(LevelManifest::ReadEntries("").empty());
    EXPECT_TRUE(LevelManifest::ReadEntries("\r\n\r\n").empty());
}

TEST(LevelManifest, EntriesAreNamedByTheirFileNameAndReadByTheirEnding)
{
    struct Case
    {
        const char* entry;
        const char* fileName;
        bool protoBuf;
        bool manifest;
    };
    // Two rows mark the edge of the protobuf ending: harbourpbl.bytes passes with no dot before
    // pbl, harbour.pbl fails without .bytes.
    const Case cases[] = {
        {"Scenes/Harbour/e1_s01_a.pbl.bytes", "e1_s01_a.pbl.bytes", true, false},
        {"Scenes\\Harbour\\e1_s01_a.pbl.bytes", "e1_s01_a.pbl.bytes", true, false},
        {"e1_shared.txt", "e1_shared.txt", false, false},
        {"Data/e1_s01_a.dpf_ex.txt", "e1_s01_a.dpf_ex.txt", false, false},
        {"harbour.pbl", "harbour.pbl", false, false},
        {"harbourpbl.bytes", "harbourpbl.bytes", true, false},
        {"Data/stManifest.txt", "stManifest.txt", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        const std::string fileName = LevelManifest::EntryFileName(c.entry);
        EXPECT_EQ(fileName, c.fileName);
        EXPECT_EQ(LevelManifest::IsProtoBufEntry(fileName), c.protoBuf);
        EXPECT_EQ(LevelManifest::NamesManifest(c.entry), c.manifest);
    }
}

}  // namespace
