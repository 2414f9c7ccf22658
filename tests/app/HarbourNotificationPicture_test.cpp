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

namespace {

// The notice's back plate in a picture: its right edge along one row and its alpha there.
struct Plate
{
    int32_t right = -1;
    float alpha = 0.0f;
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

    // The plate's dark see-through pixels along the row just under its top edge (above its words), from
    // the picture's left edge: the notice sits at (-520, 330) of the 1366 by 768 screen, 300 by 70.
    static Plate ReadPlate(const QuorvEngine::Texture2D& picture)
    {
        const float scale = static_cast<float>(picture.width) / 1366.0f;
        const int32_t row = static_cast<int32_t>((384.0f + 362.0f) * scale);
        Plate plate;
        for (int32_t x = 0; x < picture.width / 2; ++x)
        {
            const QuorvEngine::Color pixel = picture.GetPixel(x, row);
            if (pixel.a > 0.02f && pixel.r < 0.15f && pixel.g < 0.15f && pixel.b < 0.2f)
            {
                plate.right = x;
                plate.alpha = pixel.a;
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
    // At rest its right edge stands at -520 + 150 of the screen, drawn with the plate's own alpha.
    EXPECT_NEAR(static_cast<float>(end.right), (683.0f - 370.0f) * scale, 3.0f);
    EXPECT_GT(end.alpha, 0.6f);
    EXPECT_LT(end.alpha, 0.75f);

    // Six frames after it showed (of its fifteen), it is still on its way in from 240 further left, and
    // as far faded in as it has slid.
    QuorvEngine::Texture2D moving;
    const std::string movingLog = Run(1308, moving);
    ASSERT_NE(movingLog.find("FreeRoamWindow: new message notification from Ferryman"), std::string::npos) << movingLog;
    const Plate now = ReadPlate(moving);
    ASSERT_GE(now.right, 0) << "the notice is drawn";
    const float slid = 1.0f - static_cast<float>(end.right - now.right) / (240.0f * scale);
    const float faded = now.alpha / end.alpha;
    EXPECT_GT(slid, 0.1f);
    EXPECT_LT(slid, 0.9f);
    EXPECT_NEAR(faded, slid, 0.1f) << "alpha " << now.alpha << " at right edge " << now.right;
}

}  // namespace
