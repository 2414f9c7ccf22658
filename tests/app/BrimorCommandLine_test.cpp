// The game's and the online stand-in's command lines as a new user meets them: what they cannot take is
// refused before the first frame, with the reason and the usage, and a non-zero exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

class BrimorCommandLineTest : public BrimorTest::BrimorRunTest
{
};

struct LineCase
{
    std::string arguments;
    int exitCode;
    std::vector<std::string> expected;  // each somewhere in what the run printed
};

TEST_F(BrimorCommandLineTest, WhatTheGameCannotTakeIsRefusedBeforeTheFirstFrame)
{
    const std::string content = std::string(" --content ") + BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent";
    std::filesystem::create_directories(m_folder + "/empty");
    const std::string usage = "usage: brimor";
    const std::vector<LineCase> cases = {
        {"--second 5" + content, 2, {"brimor: unknown option --second", usage, "[-playLevel KEY]", "[-playSeconds S]", "[--help]"}},
        {"-playlevel E1_S01_A" + content, 2, {"brimor: unknown option -playlevel", usage}},
        {"--seconds" + content, 2, {"brimor: --seconds needs S, not --content", usage}},
        {"--help", 0, {usage, "[--ui-picture FILE]", "[--online-client-id-file FILE]"}},
        {"--frames 3", 2, {"brimor: no content folder given"}},
        {"--frames 3 --content " + m_folder + "/none", 2, {"brimor: the content folder " + m_folder + "/none does not exist"}},
        {"--frames 3 --content " + m_folder + "/empty", 2, {"brimor: the content folder " + m_folder + "/empty holds no built content"}},
        {"--frames 3 --ui-picture " + m_folder + "/none/shot.png" + content, 2,
         {"brimor: the picture " + m_folder + "/none/shot.png cannot be written: the folder " + m_folder + "/none does not exist"}},
        {"--frames 3 --ui-picture " + m_folder + content, 2, {"cannot be written: it is a folder"}},
        {"--frames 3 -playLevel E9_S01" + content, 2,
         {"brimor: -playLevel E9_S01: no episode of the content has a level E9_S01 (its levels: ", "E1_S01_A", "E2_S01_ABC"}},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const BrimorTest::RunResult run = BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " " + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const std::string& text : c.expected)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
        // Nothing of the game ran.
        EXPECT_EQ(run.output.find("brimor: start"), std::string::npos) << run.output;
    }
}

// A level of another episode than the current one is known missing only once the game has read the
// save: the game names it, ends the run there and fails it.
TEST_F(BrimorCommandLineTest, ALevelTheCurrentEpisodeDoesNotHaveFailsTheRun)
{
    const BrimorTest::RunResult run =
        BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --seconds 30 -playLevel E2_S01_ABC --content " + BRIMOR_BINARY_DIR +
                               "/content --persistent " + m_folder + "/persistent 2>&1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("brimor: -playLevel: the current episode E1 has no level E2_S01_ABC"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("clean exit"), std::string::npos) << run.output;
}

TEST_F(BrimorCommandLineTest, TheOnlineStandInRefusesFixturesThatDoNotExist)
{
    const BrimorTest::RunResult run = BrimorTest::RunCommand(std::string(BRIMOR_BINARY_DIR) + "/brimor-online-server --fixtures " + m_folder +
                                                             "/none --port-file " + m_folder + "/port 2>&1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the fixtures folder " + m_folder + "/none does not exist"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/port"));
}

}  // namespace
