// The game's and the online stand-in's command lines as a new user meets them: what they cannot take is
// refused before the first frame, with the reason and the usage, and a non-zero exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
        // Values outside an option's list, options that act only beside another, and numbers and
        // addresses of no use: refused with the reason and the usage.
        {"--frames 3 --network-reachability wifi" + content, 2, {"brimor: --network-reachability needs lan|carrier|none, not wifi", usage}},
        {"--frames 3 --games-service-sign-in maybe" + content, 2, {"brimor: --games-service-sign-in needs succeed|fail, not maybe", usage}},
        {"--frames 3 --tool-camera workspace" + content, 2, {"brimor: --tool-camera workspace needs --target tool", usage}},
        {"--frames 3 -playSeconds 3" + content, 2, {"brimor: -playSeconds needs -playLevel", usage}},
        {"--frames 3 --content-server ftp://cdn.example.com" + content, 2, {"brimor: --content-server needs URL, not ftp://cdn.example.com", usage}},
        {"--frames 0" + content, 2, {"brimor: --frames needs N, not 0", usage}},
        {"--seconds abc" + content, 2, {"brimor: --seconds needs S, not abc", usage}},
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

// Built content whose entry-scene UI the game cannot read: the run would show nothing and end as if
// all were well. It fails before the first frame, naming the template.
TEST_F(BrimorCommandLineTest, UnreadableEntrySceneUIFailsTheRunBeforeTheFirstFrame)
{
    const std::string content = m_folder + "/content";
    std::filesystem::copy(std::string(BRIMOR_BINARY_DIR) + "/content", content, std::filesystem::copy_options::recursive);
    for (const char* name : {"UIRoot", "WindowManager"})
    {
        SCOPED_TRACE(name);
        const std::string file = content + "/Resources/UI/" + name + ".template.json";
        std::filesystem::copy_file(file, file + ".good");
        {
            std::ofstream(file, std::ios::trunc) << "[1,2,3]";
        }
        const BrimorTest::RunResult run = BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --frames 30 --content " + content +
                                                                 " --persistent " + m_folder + "/persistent 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("an entity must be a JSON object"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string("brimor: the template UI/") + name + " of the built-in resources cannot be read"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("clean exit"), std::string::npos) << run.output;
        std::filesystem::rename(file + ".good", file);
    }
}

// Every executable's --help is no failure: its usage on standard output, nothing on standard error,
// exit 0.
TEST_F(BrimorCommandLineTest, EveryExecutablesHelpPrintsItsUsageAndSucceeds)
{
    for (const char* tool : {"brimor", "brimor-content", "brimor-online-server", "brimor-pblgen", "brimor-unitycheck"})
    {
        SCOPED_TRACE(tool);
        const BrimorTest::RunResult run = BrimorTest::RunCommand(std::string(BRIMOR_BINARY_DIR) + "/" + tool + " --help 2>'" + m_folder + "/stderr'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.rfind(std::string("usage: ") + tool + " ", 0), 0u) << run.output;
        std::ifstream errors(m_folder + "/stderr");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}), "");
    }
}

TEST_F(BrimorCommandLineTest, TheOnlineStandInRefusesFixturesThatDoNotExist)
{
    const BrimorTest::RunResult run = BrimorTest::RunCommand(std::string(BRIMOR_BINARY_DIR) + "/brimor-online-server --fixtures " + m_folder +
                                                             "/none --port-file " + m_folder + "/port 2>&1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the fixtures folder " + m_folder + "/none does not exist"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/port"));
    // The same for a static folder that is not there, and for a log or state file it cannot write (a
    // stand-in that starts anyway ends after a second).
    const std::string fixtures = std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online";
    const struct
    {
        std::string option, expected;
    } refusals[] = {
        {"--static " + m_folder + "/none", "the static folder " + m_folder + "/none does not exist"},
        {"--log " + m_folder + "/none/requests.log", "cannot write " + m_folder + "/none/requests.log"},
        {"--state " + m_folder + "/none/state.txt", "cannot write " + m_folder + "/none/state.txt"},
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.option);
        const BrimorTest::RunResult refused = BrimorTest::RunCommand(std::string(BRIMOR_BINARY_DIR) + "/brimor-online-server --fixtures " + fixtures +
                                                                     " --port-file " + m_folder + "/port --lifetime 1 " + refusal.option + " 2>&1");
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_NE(refused.output.find(refusal.expected), std::string::npos) << refused.output;
        EXPECT_FALSE(std::filesystem::exists(m_folder + "/port"));
    }
}

}  // namespace
