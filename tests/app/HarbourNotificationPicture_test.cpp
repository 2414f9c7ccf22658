// The new-message notice in the HUD's top-left corner, caught as it slides and fades in after the
// mooring post's Look delivers the ferryman's thread, and again once it has settled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

// The notice's back plate in a picture: its right edge along one row and how much of the backdrop's
// blue it takes away there. The picture lies over the main camera's clear colour, so a see-through
// dark plate shows as a darkening of that colour in proportion to its alpha.
struct Plate
{
    int32_t right = -1;
    float shade = 0.0f;
};

class HarbourNotificationPictureTest : public BrimorTest::BrimorRunTest
{
protected:
    // The harbour's message road up to the frame, with its log and the UI picture.
    std::string Run(int32_t frames, QuorvEngine::Texture2D& picture)
    {
        const std::string name = std::to_string(frames);
        const std::string path = m_folder + "/notice" + name + ".png";
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --frames " + name + " --log -playLevel E1_S01_A --content " + BRIMOR_BINARY_DIR +
                                   "/content --persistent " + m_folder + "/persistent" + name + " --input " +
                                   BrimorTest::RoadScript("harbour-sms.txt") + " --ui-picture " + path + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(path, bytes)) << path;
        EXPECT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "notice.png"));
        return run.output;
    }

    // The plate's pixels along the row just under its top edge (above its words), from the picture's
    // left edge: darker than the backdrop in every channel, against the backdrop read at the middle of
    // the same row, where nothing is drawn. The notice sits at (-520, 330) of the 1366 by 768 screen,
    // 300 by 70.
    static Plate ReadPlate(const QuorvEngine::Texture2D& picture)
    {
        const float scale = static_cast<float>(picture.width) / 1366.0f;
        const int32_t row = static_cast<int32_t>((384.0f + 362.0f) * scale);
        const QuorvEngine::Color backdrop = picture.GetPixel(picture.width / 2, row);
        Plate plate;
        for (int32_t x = 0; x < picture.width / 2; ++x)
        {
            const QuorvEngine::Color pixel = picture.GetPixel(x, row);
            const float shade = (backdrop.b - pixel.b) / backdrop.b;
            if (shade > 0.03f && pixel.r <= backdrop.r && pixel.g <= backdrop.g)
            {
                plate.right = x;
                plate.shade = shade;
            }
        }
        return plate;
    }
};

TEST_F(HarbourNotificationPictureTest, TheMessageNoticeIsCaughtSlidingAndFadingInTogether)
{
    QuorvEngine::Texture2D settled;
    const std::string settledLog = Run(1340, settled);
    ASSERT_NE(settledLog.find("FreeRoamWindow: new message notification from Ferryman"), std::string::npos) << settledLog;
    ASSERT_EQ(settled.width, 1920);
    const float scale = static_cast<float>(settled.width) / 1366.0f;
    const Plate end = ReadPlate(settled);
    // At rest its right edge stands at -520 + 150 of the screen, drawn with the plate's own alpha: it
    // darkens the backdrop well, but the backdrop still shows through.
    EXPECT_NEAR(static_cast<float>(end.right), (683.0f - 370.0f) * scale, 3.0f);
    EXPECT_GT(end.shade, 0.4f);
    EXPECT_LT(end.shade, 0.7f);

    // Six frames after it showed (of its fifteen), it is still on its way in from 240 further left, and
    // as far faded in as it has slid.
    QuorvEngine::Texture2D moving;
    const std::string movingLog = Run(1308, moving);
    ASSERT_NE(movingLog.find("FreeRoamWindow: new message notification from Ferryman"), std::string::npos) << movingLog;
    const Plate now = ReadPlate(moving);
    ASSERT_GE(now.right, 0) << "the notice is drawn";
    const float slid = 1.0f - static_cast<float>(end.right - now.right) / (240.0f * scale);
    // The darkening is proportional to the plate's alpha over one backdrop, so its share of the settled
    // darkening is how far the plate has faded in.
    const float faded = now.shade / end.shade;
    EXPECT_GT(slid, 0.1f);
    EXPECT_LT(slid, 0.9f);
    EXPECT_NEAR(faded, slid, 0.1f) << "shade " << now.shade << " at right edge " << now.right;
}

}  // namespace
