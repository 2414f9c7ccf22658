// The content tool as a user runs it: its own failure line on standard error comes after the reasons
// the readers gave, and standard output holds only what a command prints.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "foundation/pbl/PBLBytes.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "support/BuildPaths.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ContentTool, AFailedConversionPrintsTheReadersReasonBeforeItsOwnFailure)
{
    BrimorTest::TempFolder folder;
    // A tree node whose text property claims more bytes than the file holds.
    BrimorTest::PBLBytes b;
    b.Open().Section(5).EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    std::vector<uint8_t> bytes = b.bytes();
    bytes.resize(bytes.size() - 4);
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(folder.Path("cut.pbl"), bytes));

    const std::string command = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' pbl2json '" + folder.Path("cut.pbl") +
                                "' '" + folder.Path("out.json") + "' >'" + folder.Path("stdout.txt") + "' 2>'" +
                                folder.Path("stderr.txt") + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.ReadAll("stdout.txt"), "");
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_GE(errors.size(), 2u) << folder.ReadAll("stderr.txt");
    const auto reason = std::find_if(errors.begin(), errors.end(),
                                     [](const std::string& line) { return line.find("runs past the end of the PBL data") != std::string::npos; });
    EXPECT_LT(reason - errors.begin(), static_cast<std::ptrdiff_t>(errors.size()) - 1) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(errors.back().rfind("brimor-content: ", 0), 0u) << errors.back();
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.json")));
}

// The game's schema goes to json2pbl where pbl2json takes it, and stays as it was.
TEST(ContentTool, TheGamesSchemaIsReadInTheSamePlaceByBothConversions)
{
    BrimorTest::TempFolder folder;
    const std::string schema = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/FablewickData.pbl";
    std::vector<uint8_t> schemaBytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(schema, schemaBytes));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("in.json"), R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
                                R"({"$type": "EngineData.ObjectGroup", "uniqueId": "g1", "nodeName": "Group", "m_children": []}]})"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string quiet = " 2>'" + folder.Path("stderr.txt") + "'";
    EXPECT_EQ(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + schema + "' '" + folder.Path("out.pbl") + "'" + quiet).c_str()), 0)
        << folder.ReadAll("stderr.txt");
    std::vector<uint8_t> after;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(schema, after));
    EXPECT_EQ(after, schemaBytes);
    EXPECT_EQ(std::system((tool + "pbl2json '" + folder.Path("out.pbl") + "' '" + schema + "' '" + folder.Path("back.json") + "'" + quiet).c_str()), 0)
        << folder.ReadAll("stderr.txt");
    EXPECT_NE(folder.ReadAll("back.json").find("\"g1\""), std::string::npos) << folder.ReadAll("back.json");
    // Written over its own input, it refuses.
    EXPECT_NE(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + schema + "' '" + folder.Path("in.json") + "'" + quiet).c_str()), 0);
    EXPECT_NE(folder.ReadAll("stderr.txt").find("is the input"), std::string::npos) << folder.ReadAll("stderr.txt");
}

// A reader that reports an error and still gives a tree leaves the command failed.
TEST(ContentTool, AnErrorReportedOnTheWayFailsTheCommand)
{
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("in.json"), R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
                                R"({"$type": "EngineData.ObjectGroup", "nodeName": "Group", "m_children": []}]})"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string quiet = " 2>'" + folder.Path("stderr.txt") + "'";
    EXPECT_NE(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + folder.Path("out.pbl") + "'" + quiet).c_str()), 0);
    EXPECT_NE(folder.ReadAll("stderr.txt").find("has no uniqueid"), std::string::npos) << folder.ReadAll("stderr.txt");
    ASSERT_TRUE(std::filesystem::exists(folder.Path("out.pbl")));
    EXPECT_NE(std::system((tool + "pbl2json '" + folder.Path("out.pbl") + "' '" + folder.Path("back.json") + "'" + quiet).c_str()), 0);
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(folder.ReadAll("stderr.txt").find("has no uniqueid"), std::string::npos) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(errors.back().rfind("brimor-content: ", 0), 0u) << errors.back();
}

}  // namespace
