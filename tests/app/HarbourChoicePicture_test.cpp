// The harbour choice and the dockhand's backtalk played straight from the command line, looked at: the
// splash's backdrop and panels, which play at start-up, are gone once the level's windows show, and the
// terms popup of the first arrival at the main menu does not come up over the level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

// The level camera's blue clear colour, where no widget is drawn.
bool IsClear(const QuorvEngine::Color& pixel)
{
    return std::abs(pixel.r - 49.0f / 255.0f) < 0.01f && std::abs(pixel.g - 77.0f / 255.0f) < 0.01f &&
           std::abs(pixel.b - 121.0f / 255.0f) < 0.01f;
}

TEST(HarbourChoicePictureTest, TheSplashIsGoneUnderTheChoiceAndTheBacktalkAndNoTermsPopupComes)
{
    BRIMOR_REQUIRE_GAME();
    struct Case
    {
        const char* name;
        const char* seconds;
        // A line the level shows by then.
        const char* shown;
    };
    // The choice is up while the splash's studio panel would hold, the backtalk while its notice would.
    const Case cases[] = {
        {"choice", "7.5", "DialogWindow: option slot 1 key \"E1_S01_A_CHOICE_WAVE_BACK\""},
        {"backtalk", "12", "DialogWindow: option slot 1 key \"E1_S01_A_BT_PLEASE\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The run's folder (its saves and its picture) goes with the case.
        BrimorTest::TempFolder temporary;
        const std::string folder = temporary.Path("harbour-choice-picture-" + std::string(c.name));
        std::filesystem::create_directories(folder);
        const std::string picturePath = folder + "/ui.png";
        const BrimorTest::RunResult run = BrimorTest::RunCommand(
            BrimorTest::HarbourRoadCommand(c.seconds, folder + "/p", BrimorTest::RoadScript("harbour-choice.txt")) + " --ui-picture " +
            picturePath + " 2>&1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find(c.shown), std::string::npos) << run.output;
        // The splash goes as the level comes, before its second panel, and asks nothing of the player.
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"SplashScreenWindow:", "CUIManager: the terms"}),
                  "SplashScreenWindow: panel StudioPanel\n"
                  "SplashScreenWindow: closed over a playing level\n");
        EXPECT_LT(run.output.find("SplashScreenWindow: closed over a playing level"), run.output.find(c.shown));

        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picturePath, bytes));
        QuorvEngine::Texture2D picture;
        ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "ui.png"));
        ASSERT_EQ(picture.width, 1920);
        ASSERT_EQ(picture.height, 1080);
        // The corners (under the splash's backdrop) and the middle of the screen and of the panels' frame,
        // where the level's windows draw nothing.
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{1915, 1075}, std::pair{960, 540}, std::pair{500, 700}, std::pair{960, 200},
                                   std::pair{1700, 540}, std::pair{360, 300}})
        {
            const QuorvEngine::Color pixel = picture.GetPixel(x, y);
            EXPECT_TRUE(IsClear(pixel)) << x << "," << y << ": " << pixel.r << " " << pixel.g << " " << pixel.b;
        }
    }
}

}  // namespace
