// The game's and the online stand-in's command lines as a new user meets them: what they cannot take is
// refused before the first frame, with the reason and the usage, and a non-zero exit.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
        // Options that would be passed over, one winning over the other without a word.
        {"--frames 10 --seconds 2" + content, 2, {"brimor: --frames 10 and --seconds 2 both set the run's length: give one of them", usage}},
        {"--seconds 2 --frames 10" + content, 2, {"brimor: --seconds 2 and --frames 10 both set the run's length", usage}},
        {"--target tool --target game" + content, 2, {"brimor: --target is given twice (tool, then game): give it once", usage}},
        {"--frames 3" + content + " --content " + m_folder + "/empty", 2, {"brimor: --content is given twice"}},
        // A picture name the file system cannot take is known before the first frame, not after the run.
        {"--frames 3 --ui-picture " + m_folder + "/" + std::string(300, 'p') + ".png" + content, 2,
         {"brimor: the picture " + m_folder + "/" + std::string(300, 'p') + ".png cannot be written: its name is too long for the file system"}},
        // What the user typed is echoed with its control characters escaped.
        {"--frames 3 -playLevel '\x1b[31mE9'" + content, 2, {"brimor: -playLevel \\x1B[31mE9: no episode of the content has a level \\x1B[31mE9"}},
        {"--frames 3 --ui-picture '" + m_folder + "/none\x1b[2J/shot.png'" + content, 2,
         {"brimor: the picture " + m_folder + "/none\\x1B[2J/shot.png cannot be written: the folder " + m_folder + "/none\\x1B[2J does not exist"}},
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
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    }
}

// Every file an option names is taken or refused before the first frame, on one rule: a regular file
// within a small ceiling (and, for the key, one only its owner may read, of exactly 32 bytes), with the
// reason and exit 2. A pipe in its place is refused at once rather than waited on, and a device is not
// read without end.
TEST_F(BrimorCommandLineTest, AFileAnOptionNamesThatCannotBeTakenIsRefusedBeforeTheFirstFrame)
{
    const std::string content = std::string(" --content ") + BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent";
    auto file = [this](const std::string& name, const std::string& bytes, std::filesystem::perms mode) {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        std::filesystem::permissions(path, mode);
        return path;
    };
    using std::filesystem::perms;
    const std::string key = file("good.key", std::string(32, 'k'), perms::owner_read | perms::owner_write);
    const std::string openKey = file("open.key", std::string(32, 'k'), perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    const std::string shortKey = file("short.key", std::string(31, 'k'), perms::owner_read | perms::owner_write);
    const std::string largeCode = file("large.txt", std::string(64 * 1024 + 1, 'c'), perms::owner_read | perms::owner_write);
    const std::string pipe = m_folder + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<LineCase> cases = {
        {"--protected-key-file " + m_folder + "/none.key", 2,
         {"brimor: --protected-key-file: the key file \"" + m_folder + "/none.key\" is refused: it cannot be opened (No such file or directory)"}},
        {"--protected-key-file " + openKey, 2, {"brimor: --protected-key-file: the key file \"" + openKey + "\" is refused: others may read or write it"}},
        {"--protected-key-file " + shortKey, 2, {"is refused: it does not hold exactly 32 bytes"}},
        {"--protected-key-file " + pipe, 2, {"is refused: it is not a regular file"}},
        {"--online-auth-code-file /dev/zero", 2, {"brimor: --online-auth-code-file: cannot read the file \"/dev/zero\": it is not a regular file"}},
        {"--online-auth-code-file " + pipe, 2, {"brimor: --online-auth-code-file: cannot read the file \"" + pipe + "\": it is not a regular file"}},
        {"--online-client-id-file " + pipe, 2, {"brimor: --online-client-id-file: cannot read the file \"" + pipe + "\": it is not a regular file"}},
        {"--online-client-id-file " + largeCode, 2, {"it holds 65537 bytes, more than the 65536 a code file may hold"}},
        {"--online-auth-code-file " + m_folder + "/none.txt", 2, {"--online-auth-code-file: cannot read the file \"" + m_folder + "/none.txt\""}},
        {"--input " + pipe, 2, {"brimor: input " + pipe + ": is not a regular file"}},
        // Taken: the run starts.
        {"--protected-key-file " + key, 0, {"brimor: start", "clean exit"}},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        // A run that waited on the pipe would end here, failed, rather than hold the suite up.
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand("timeout 60 " + BrimorTest::BrimorExecutable() + " --frames 1 " + c.arguments + content + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const std::string& text : c.expected)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
        if (c.exitCode != 0)
        {
            EXPECT_EQ(run.output.find("brimor: start"), std::string::npos) << run.output;
        }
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

// Built content that does not read whole as the content build reads it (a misspelt component type, a
// field its type lacks), or that lacks one of the entry scene's UI templates, fails the run before the
// first frame, naming the template and what is wrong with it.
TEST_F(BrimorCommandLineTest, EntrySceneUIThatDoesNotReadWholeFailsTheRunNamingTheTemplateAndWhy)
{
    const std::string content = m_folder + "/content";
    std::filesystem::copy(std::string(BRIMOR_BINARY_DIR) + "/content", content, std::filesystem::copy_options::recursive);
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string ui = content + "/Resources/UI/";
    const struct
    {
        const char* name;
        std::string from, to;  // the first "from" of the template becomes "to"; no "from": the file is removed
        std::string expected;  // what follows "brimor: the template UI/<name> of the built-in resources "
    } cases[] = {
        {"UIRoot", "\"QuorvEngine.Camera\"", "\"QuorvEngine.Camra\"",
         "cannot be read: " + ui + "UIRoot.template.json: unknown component type QuorvEngine.Camra on Camera"},
        {"UIRoot", "\"orthographic\": true", "\"orthographic\": true, \"orthographicSise\": 1",
         "cannot be read: " + ui + "UIRoot.template.json: Camera has no field orthographicSise"},
        {"WindowManager", "\"type\": \"", "\"type\": \"Unknown",
         "cannot be read: " + ui + "WindowManager.template.json: unknown component type UnknownCWindowManager on WindowManager"},
        {"UI3DCamera", "\"type\": \"", "\"type\": \"Unknown",
         "cannot be read: " + ui + "UI3DCamera.template.json: unknown component type UnknownQuorvEngine.Camera on UI3DCamera"},
        {"UIRoot", "", "", "is missing: " + content + "/Resources holds no UI/UIRoot template"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + ": " + c.to);
        const std::string file = ui + c.name + ".template.json";
        const std::string good = read(file);
        if (c.from.empty())
            std::filesystem::remove(file);
        else
        {
            std::string text = good;
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << good;
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text.replace(at, c.from.size(), c.to);
        }
        const BrimorTest::RunResult run = BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --frames 30 --content " + content +
                                                                 " --persistent " + m_folder + "/persistent 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("brimor: the template UI/") + c.name + " of the built-in resources " + c.expected +
                                  "; the game would show nothing\n"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("clean exit"), std::string::npos) << run.output;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
    }
    // The content put back runs.
    const BrimorTest::RunResult run = BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --frames 3 --content " + content +
                                                             " --persistent " + m_folder + "/persistent 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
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
