#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/PlatformTestFolder.h"
#include "tests/support/LogLines.h"

namespace {

// The brightness road of the sample game, run as the player would: the terms popup ticked and
// confirmed, settings, the video entry opening the brightness panel, the slider moved by two presses
// and applied; the same way on every run, and kept for the next.
class BrimorBrightnessRoadTest : public PlatformTestFolder
{
protected:
    std::string Run(const std::string& arguments, int* exitCode)
    {
        const std::string command = std::string(BRIMOR_BINARY_DIR) + "/brimor " + arguments + " --log --network-reachability lan --content " +
                                    BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return output;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        const int status = ::pclose(pipe);
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return output;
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
