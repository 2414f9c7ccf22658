// The bonus episode's treasure map, opened from a save whose current episode is E4: its picture shows
// the Backyard's reminder and leaves the path past it undrawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateModel.h"
#include "tests/save/SaveSystemFixture.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "support/BuildPaths.h"

namespace {

class BonusMapPictureTest : public BrimorTest::SaveSystemFixture
{
protected:
    std::string Run(const std::string& persistent, const std::string& picture)
    {
        const std::string command = BrimorTest::BrimorExecutable() + " --seconds 9 --log --content " + BRIMOR_BINARY_DIR +
                                    "/content --persistent " + persistent + " -playLevel E4_S01_A --input " + BRIMOR_SOURCE_DIR +
                                    "/scripts/input/e4-map.txt --ui-picture " + picture + " 2>&1";
        const BrimorTest::RunResult run = BrimorTest::RunCommand(command);
        EXPECT_EQ(run.exitCode, 0);
        return run.output;
    }
};

// Window coordinates of the map's layout (1366 x 768, y up) to the 1920 x 1080 picture (rows from the bottom).
QuorvEngine::Color At(const QuorvEngine::Texture2D& picture, float x, float y)
{
    const float scale = 1920.0f / 1366.0f;
    return picture.GetPixel(static_cast<int32_t>(960.0f + x * scale), static_cast<int32_t>(540.0f + y * scale));
}

bool IsPath(const QuorvEngine::Color& pixel) { return pixel.g > 0.4f && pixel.r < 0.3f && pixel.b < 0.3f; }

TEST_F(BonusMapPictureTest, TheSecondOpeningShowsTheBackyardReminderAndNoPathPastIt)
{
    BRIMOR_REQUIRE_GAME();
    Start();
    Model().AddEpisode("E4", GameStateModel::eEpisodePlayState::kInProgress);
    ASSERT_TRUE(m_saves->SaveToSlot(0));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    const std::string picturePath = m_folder + "/map.png";
    const std::string output = Run(m_folder + "/Persistent", picturePath);

    EXPECT_NE(output.find("GameMaster: playing E4_S01_A from the command line"), std::string::npos) << output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(output, {"Story node entered:", "Map "}),
              "Story node entered: StepIntoTheBackyard\n"
              "Story node entered: FindTheMapUnderTheStep\n"
              "Story node entered: LookAroundTheBackyard\n"
              "Map opened for the first time: every path drawn\n"
              "Map closed\n"
              "Map path 2 unlocks\n"
              "Map opened at Backyard: paths 0 to 2, reminder \"Dig where the map's cross sits.\", 0 places with posters\n")
        << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    EXPECT_EQ(output.find("PauseWindow: opened"), std::string::npos);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picturePath, bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "map.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    // The paths run into each place along its own line, from the place before: 0 into Upstairs
    // (-420, 160), 1 into the Attic (-140, -60), 2 into the Backyard (140, 160), 3 into Downstairs (420, -60).
    EXPECT_TRUE(IsPath(At(picture, -540.0f, 160.0f)));
    EXPECT_TRUE(IsPath(At(picture, -280.0f, -60.0f)));
    EXPECT_TRUE(IsPath(At(picture, 0.0f, 160.0f)));
    for (float x = 240.0f; x <= 320.0f; x += 10.0f)
        EXPECT_FALSE(IsPath(At(picture, x, -60.0f))) << "path 3 is drawn at " << x;
    // The Backyard's reminder box (340 x 64 around (140, 100)) holds light letters; none spill above or below it.
    auto lightPixels = [&picture](float left, float right, float bottom, float top) {
        int32_t count = 0;
        for (float y = bottom; y < top; y += 1.0f)
            for (float x = left; x < right; x += 1.0f)
                if (const QuorvEngine::Color pixel = At(picture, x, y); pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f)
                    ++count;
        return count;
    };
    EXPECT_GT(lightPixels(-30.0f, 310.0f, 68.0f, 132.0f), 150) << "the reminder's letters";
    EXPECT_EQ(lightPixels(-30.0f, 310.0f, 40.0f, 66.0f), 0);
    const QuorvEngine::Color box = At(picture, 300.0f, 72.0f);
    EXPECT_LT(box.r, 0.2f) << "the reminder's dark box";
}

}  // namespace
