#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/PlatformTestFolder.h"

namespace BrimorTest {

// What a command printed and how it ended; exitCode is -1 when it could not be started or did not exit
// on its own (a signal).
struct RunResult
{
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line to its end and keeps everything it writes to standard output (add " 2>&1"
// to the line to keep its errors too).
RunResult RunCommand(const std::string& command);

// The built game executable the app tests run.
std::string BrimorExecutable();

// A road under scripts/input, by its file name.
std::string RoadScript(const std::string& name);

// The line most sample-road tests run: the harbour's first scene played from the command line with the
// log on, for `seconds`, from the fresh save folder `persistent`, fed the input script `input`.
std::string HarbourRoadCommand(const std::string& seconds, const std::string& persistent, const std::string& input);

// Whether the game executable is built.
bool BrimorBuilt();

// A build without the game skips the tests that run it; under CI the game is always built with the
// tests, so a missing executable is a broken build and fails instead of passing quietly.
#define BRIMOR_REQUIRE_GAME()                                                        \
    do                                                                               \
    {                                                                                \
        if (!BrimorTest::BrimorBuilt())                                              \
        {                                                                            \
            if (std::getenv("CI") != nullptr)                                        \
                FAIL() << "the brimor executable is not built: " << BrimorTest::BrimorExecutable(); \
            GTEST_SKIP() << "the brimor executable is not built";                   \
        }                                                                            \
    } while (false)

// A temporary folder per test, skipped when the game executable is not built (a build without the app).
class BrimorRunTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        BRIMOR_REQUIRE_GAME();
    }
};

}  // namespace BrimorTest
