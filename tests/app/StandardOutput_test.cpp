// Every executable's printed result is its result: one that standard output could not take ends in
// failure with the reason, never in success.

#include <string>

#include <gtest/gtest.h>

#include "support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

TEST(StandardOutput, EveryExecutableFailsWithTheReasonWhenItsOutputCannotBeWritten)
{
    const std::string bin = std::string(BRIMOR_BINARY_DIR) + "/";
    const std::string content = bin + "content/StreamingAssets/";
    struct Case
    {
        std::string program;
        std::string arguments;
    };
    const Case cases[] = {
        {"brimor-content", "--help"},
        {"brimor-content", "dump '" + content + "Bundles/e1_s01_a.bytes'"},
        {"brimor-content", "sheetdump '" + content + "Localization/EN/global.lsb'"},
        {"brimor-content", "pbl dump '" + content + "FablewickData.pbl'"},
        {"brimor", "--help"},
        {"brimor-online-server", "--help"},
        {"brimor-pblgen", "--help"},
        {"brimor-unitycheck", "--help"},
    };
    // A short result reaches the device only at the end, and the reason is the device's own.
    const BrimorTest::RunResult help = BrimorTest::RunCommand("'" + bin + "brimor-content' --help 2>&1 >/dev/full");
    EXPECT_EQ(help.output, "brimor-content: cannot write standard output: No space left on device\n");
    for (const Case& c : cases)
    {
        const std::string command = "'" + bin + c.program + "' " + c.arguments;
        SCOPED_TRACE(command);
        // The same command succeeds where its output goes somewhere.
        const BrimorTest::RunResult written = BrimorTest::RunCommand(command + " 2>&1");
        EXPECT_EQ(written.exitCode, 0) << written.output;
        EXPECT_FALSE(written.output.empty());
        // Standard error still reaches the pipe; standard output goes to a device that is always full.
        const BrimorTest::RunResult full = BrimorTest::RunCommand(command + " 2>&1 >/dev/full");
        EXPECT_EQ(full.exitCode, 1) << full.output;
        EXPECT_NE(full.output.find(c.program + ": cannot write standard output: "), std::string::npos) << full.output;
    }
}

}  // namespace
