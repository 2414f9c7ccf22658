#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "support/BuildPaths.h"

namespace {

// The brightness road of the sample game, run as the player would: the terms popup ticked and
// confirmed, settings, the video entry opening the brightness panel, the slider moved by two presses
// and applied; the same way on every run, and kept for the next.
class BrimorBrightnessRoadTest : public PlatformTestFolder
{
protected:
    std::string Run(const std::string& arguments, int* exitCode)
    {
        const std::string command = BrimorTest::BrimorExecutable() + " " + arguments + " --log --network-reachability lan --content " +
                                    BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent 2>&1";
        const BrimorTest::RunResult run = BrimorTest::RunCommand(command);
        *exitCode = run.exitCode;
        return run.output;
    }
};

TEST_F(BrimorBrightnessRoadTest, TheSliderIsMovedAppliedAndKeptAndTheTermsAreAskedOnce)
{
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/brightness.txt";
    auto roadLines = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"SettingsWindow:", "BrightnessUI:", "PrivacyPolicyTermsUI:"});
    };
    int exitCode = -1;
    const std::string first = Run("--seconds 25 --input " + script, &exitCode);
    ASSERT_EQ(exitCode, 0) << first;
    EXPECT_EQ(roadLines(first),
              "PrivacyPolicyTermsUI: the accept button reads \"Confirm\"\n"
              "PrivacyPolicyTermsUI: the terms were accepted\n"
              "SettingsWindow: opened SettingsWindow\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: panel Video\n"
              "BrightnessUI: open at 1, calibration image on, 0 effects and 4 models suspended\n"
              "BrightnessUI: applied 1.375\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: closed SettingsWindow\n")
        << first;

    const std::string kept = Run("--seconds 14", &exitCode);
    ASSERT_EQ(exitCode, 0) << kept;
    EXPECT_NE(kept.find(" BrightnessAdjust 1.375 "), std::string::npos) << kept;
    EXPECT_EQ(kept.find("CUIManager: the terms popup"), std::string::npos) << "answered once, asked once";

    std::filesystem::remove_all(m_folder + "/persistent");
    const std::string again = Run("--seconds 25 --input " + script, &exitCode);
    EXPECT_EQ(roadLines(again), roadLines(first));
}

}  // namespace
