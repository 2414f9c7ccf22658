// The play scripts run the game from the checkout; the paths a user gives its options are made whole
// from the folder the user stands in, every other argument left as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "tests/support/BrimorRun.h"

namespace {

class UserPathsTest : public BrimorTest::BrimorRunTest
{
};

TEST_F(UserPathsTest, ThePathsOfTheGamesOptionsAreTakenFromWhereTheUserStands)
{
    const std::string here = m_folder + "/here";
    std::filesystem::create_directories(here);
    // Each argument in brackets, then the game's options the user gave among a few.
    {
        std::ofstream(m_folder + "/driver") << "source \"$1\"\n"
                                               "usage=\"$(\"$2\" --help)\"\n"
                                               "shift 2\n"
                                               "take_user_args \"$PWD\" \"$usage\" \"$@\"\n"
                                               "printf '[%s]' ${user_args[@]+\"${user_args[@]}\"}\n"
                                               "for o in --content --persistent --input --log --frames; do\n"
                                               "  if user_gives \"$o\"; then printf ' %s' \"$o\"; fi\n"
                                               "done\n";
    }
    struct Case
    {
        std::string arguments;  // as the shell reads them
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"--frames 5 --input my.txt", "[--frames][5][--input][" + here + "/my.txt] --input --frames"},
        {"--ui-picture pic.png --tool-picture sub/p.png", "[--ui-picture][" + here + "/pic.png][--tool-picture][" + here + "/sub/p.png]"},
        {"--persistent saves --content /opt/content", "[--persistent][" + here + "/saves][--content][/opt/content] --content --persistent"},
        {"--protected-key-file k --online-auth-code-file ../c.txt --online-client-id-file id",
         "[--protected-key-file][" + here + "/k][--online-auth-code-file][" + here + "/../c.txt][--online-client-id-file][" + here + "/id]"},
        {"--input 'my file.txt'", "[--input][" + here + "/my file.txt] --input"},
        // Values that are no paths, and a value that looks like an option, stay as typed.
        {"-playLevel E1_S01_A --target tool --content-server http://127.0.0.1:8080 --online-server https://a.example.com",
         "[-playLevel][E1_S01_A][--target][tool][--content-server][http://127.0.0.1:8080][--online-server][https://a.example.com]"},
        {"-playLevel --input x --log", "[-playLevel][--input][x][--log] --log"},
        {"--frames --input", "[--frames][--input] --frames"},
        // Nothing to make whole: an empty value, no value, an argument the game does not know.
        {"--input ''", "[--input][] --input"},
        {"--log --input", "[--log][--input] --input --log"},
        {"--fresh my.txt", "[--fresh][my.txt]"},
        {"", "[]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const BrimorTest::RunResult run = BrimorTest::RunCommand("cd '" + here + "' && bash '" + m_folder + "/driver' '" + BRIMOR_SOURCE_DIR +
                                                                 "/scripts/user-paths' '" + BrimorTest::BrimorExecutable() + "' " +
                                                                 c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, c.expected);
    }
}

}  // namespace
