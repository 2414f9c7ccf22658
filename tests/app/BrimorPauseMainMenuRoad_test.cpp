#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

// Quitting a played level from the pause menu: play had unloaded the menu's UI, so the menu comes
// back only once its windows are in again. The screen must show the menu, and the menu take input.
class BrimorPauseMainMenuRoadTest : public PlatformTestFolder
{
protected:
    std::string Run(const std::string& arguments, int* exitCode)
    {
        const std::string command = BrimorTest::BrimorExecutable() + " " + arguments + " --log --content " + BRIMOR_BINARY_DIR +
                                    "/content --persistent " + m_folder + "/persistent 2>&1";
        const BrimorTest::RunResult run = BrimorTest::RunCommand(command);
        *exitCode = run.exitCode;
        return run.output;
    }
};

TEST_F(BrimorPauseMainMenuRoadTest, TheMenuIsDrawnAndTakesInputAfterTheQuit)
{
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/pause-main-menu.txt";
    const std::string path = m_folder + "/menu.png";
    int exitCode = -1;
    const std::string output = Run("--seconds 12 -playLevel E1_S01_A --input " + script + " --ui-picture " + path, &exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    const size_t quit = output.find("PauseWindow: quit to the main menu");
    ASSERT_NE(quit, std::string::npos) << output;
    EXPECT_NE(output.find("SceneSelectionWindow: the episode list", quit), std::string::npos) << "the Return after the quit reached the menu\n"
                                                                                               << output;

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(path, bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "menu.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    // An empty screen is a wholly transparent picture; the episode list's backdrop covers every corner.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{960, 540}, std::pair{1919, 1079}, std::pair{0, 1079}})
        EXPECT_GT(picture.GetPixel(x, y).a, 0.5f) << x << "," << y;
}

}  // namespace
