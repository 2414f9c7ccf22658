// The quay's free roam, looked at beside the bollard: the verb menu's "Look" plate and the ferry sign's name
// label stand where their layouts put them from the bollard's and the sign's points on the screen, as the
// log places those points through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

std::string RunBrimor(const std::string& arguments)
{
    const BrimorTest::RunResult run = BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " " + arguments + " 2>&1");
    EXPECT_EQ(run.exitCode, 0);
    return run.output;
}

// A verb's or a label's plate: the HUD's see-through dark back (its letters are white, the view behind is clear).
// The plates' dark translucent navy over the level camera's blue clear colour (the stick's ring is bluer).
bool IsPlate(const QuorvEngine::Color& pixel) { return pixel.a > 0.5f && pixel.r < 0.15f && pixel.g < 0.18f && pixel.b < 0.25f; }

bool IsLetter(const QuorvEngine::Color& pixel) { return pixel.a > 0.5f && pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f; }

// The letter pixels inside a plate's box (edges included).
int32_t CountLetters(const QuorvEngine::Texture2D& picture, int32_t left, int32_t right, int32_t bottom, int32_t top)
{
    int32_t letters = 0;
    for (int32_t y = bottom; y <= top; ++y)
        for (int32_t x = left; x <= right; ++x)
            if (IsLetter(picture.GetPixel(x, y)))
                ++letters;
    return letters;
}

// The screen point the log gives for the marker, "(x, y)" after it; false when it is not logged.
bool LoggedPoint(const std::string& output, const std::string& marker, float& x, float& y)
{
    const size_t at = output.rfind(marker);
    return at != std::string::npos && std::sscanf(output.c_str() + at + marker.size(), "%f, %f)", &x, &y) == 2;
}

TEST(HarbourFreeRoamPictureTest, TheLookPlateAndTheSignsLabelStandAtTheirPlacesFromTheirScreenPoints)
{
    BRIMOR_REQUIRE_GAME();
    // The run's folder (its saves and its picture) goes with the test.
    BrimorTest::TempFolder temporary;
    const std::string folder = temporary.Path("freeroam-look");
    std::filesystem::create_directories(folder);
    const std::string picturePath = folder + "/look.png";
    const std::string output = RunBrimor("--seconds 40 --log --content " + std::string(BRIMOR_BINARY_DIR) + "/content --persistent " + folder +
                                         "/p -playLevel E1_S01_A --input " + BRIMOR_SOURCE_DIR +
                                         "/scripts/input/harbour-freeroam-look.txt --ui-picture " + picturePath);
    ASSERT_NE(output.find("FreeRoamWindow: verb menu of Bollard: 0=\"Look\""), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    ASSERT_TRUE(LoggedPoint(output, "FreeRoamWindow: the verb menu of Bollard points at (", anchorX, anchorY)) << output;
    float signX = 0.0f;
    float signY = 0.0f;
    ASSERT_TRUE(LoggedPoint(output, "FreeRoamWindow: the label \"Ferry Sign\" points at (", signX, signY)) << output;

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picturePath, bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "look.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    const float scale = 1920.0f / 1366.0f;
    // The top plate is the highest plate pixel near the anchor (rows from the bottom); its left and
    // right edges are read along the row just under its top.
    int32_t top = -1;
    for (int32_t y = std::max(0, static_cast<int32_t>(anchorY - 300 * scale)); y < std::min(picture.height, static_cast<int32_t>(anchorY + 300 * scale)); ++y)
        for (int32_t x = std::max(0, static_cast<int32_t>(anchorX - 300 * scale)); x < std::min(picture.width, static_cast<int32_t>(anchorX + 300 * scale)); ++x)
            if (IsPlate(picture.GetPixel(x, y)))
                top = std::max(top, y);
    ASSERT_GE(top, 0) << "a plate is drawn near the anchor (" << anchorX << ", " << anchorY << ")";
    const int32_t row = top - 4;
    int32_t left = picture.width;
    int32_t right = -1;
    int32_t bottom = top;
    for (int32_t x = std::max(0, static_cast<int32_t>(anchorX - 300 * scale)); x < std::min(picture.width, static_cast<int32_t>(anchorX + 300 * scale)); ++x)
        if (IsPlate(picture.GetPixel(x, row)))
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    while (bottom > 0 && IsPlate(picture.GetPixel(left + 2, bottom - 1)))
        --bottom;
    ASSERT_GT(right - left, static_cast<int32_t>(150 * scale)) << "the plate is a verb's, not the arrow's";
    // The bollard stands low on the screen, so its menu hangs above and left of its anchor (bottom-right
    // pivot, quarter-circle arrow 32 units with its 4.6-unit rise, and the 36-unit gap): the choices'
    // origin stands 68 left and 72.6 up of the point, lowered 4.6 by the anchor's own offset; the top
    // verb sits 108 above that origin (clear of the arrow at any of the four corners).
    const float expectedX = anchorX - 68.0f * scale;
    const float expectedY = anchorY + (-4.6f + 72.6f + 108.0f) * scale;
    const float centreX = 0.5f * static_cast<float>(left + right);
    const float centreY = 0.5f * static_cast<float>(bottom + top);
    EXPECT_NEAR(centreX, expectedX, 2.0f) << "plate x " << left << ".." << right << " for the anchor at (" << anchorX << ", " << anchorY << ")";
    EXPECT_NEAR(centreY, expectedY, 2.0f) << "plate y " << bottom << ".." << top << " for the anchor at (" << anchorX << ", " << anchorY << ")";
    // "Look" is written in white on it.
    EXPECT_GT(CountLetters(picture, left, right, bottom, top), 100) << "the top verb's name is written on its plate";

    // The sign's label hangs by the same arrow and gap as the menu: its centre stands 68 right and 72.6
    // down of the point, lifted 4.6 by the anchor's offset, moved by the label's tremble to one of its
    // four points, (0, 0), (1, 0), (6, -5) or (-5, -5). At the sign's distance the label keeps scale 1.
    ASSERT_GT(signX, 0.0f);
    ASSERT_LT(signX, static_cast<float>(picture.width));
    ASSERT_GT(signY, 0.0f);
    ASSERT_LT(signY, static_cast<float>(picture.height));
    const float baseX = signX + 68.0f * scale;
    const float baseY = signY + (4.6f - 72.6f) * scale;
    int32_t labelLeft = picture.width;
    int32_t labelRight = -1;
    int32_t labelBottom = picture.height;
    int32_t labelTop = -1;
    for (int32_t y = std::max(0, static_cast<int32_t>(baseY - 40 * scale)); y < std::min(picture.height, static_cast<int32_t>(baseY + 40 * scale)); ++y)
        for (int32_t x = std::max(0, static_cast<int32_t>(baseX - 160 * scale)); x < std::min(picture.width, static_cast<int32_t>(baseX + 160 * scale)); ++x)
            if (IsPlate(picture.GetPixel(x, y)))
            {
                labelLeft = std::min(labelLeft, x);
                labelRight = std::max(labelRight, x);
                labelBottom = std::min(labelBottom, y);
                labelTop = std::max(labelTop, y);
            }
    ASSERT_GE(labelTop, 0) << "a label plate is drawn under the sign's point (" << signX << ", " << signY << ")";
    ASSERT_GT(labelRight - labelLeft, static_cast<int32_t>(100 * scale)) << "the plate is a label's, not the arrow's";
    const float labelX = 0.5f * static_cast<float>(labelLeft + labelRight);
    const float labelY = 0.5f * static_cast<float>(labelBottom + labelTop);
    static constexpr float c_tremble[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {6.0f, -5.0f}, {-5.0f, -5.0f}};
    float nearestX = baseX;
    float nearestY = baseY;
    for (const auto& point : c_tremble)
    {
        const float x = baseX + point[0] * scale;
        const float y = baseY + point[1] * scale;
        if (std::hypot(labelX - x, labelY - y) < std::hypot(labelX - nearestX, labelY - nearestY))
        {
            nearestX = x;
            nearestY = y;
        }
    }
    EXPECT_NEAR(labelX, nearestX, 2.0f) << "label x " << labelLeft << ".." << labelRight << " for the point at (" << signX << ", " << signY << ")";
    EXPECT_NEAR(labelY, nearestY, 2.0f) << "label y " << labelBottom << ".." << labelTop << " for the point at (" << signX << ", " << signY << ")";
    // "Ferry Sign" is written in white on it.
    EXPECT_GT(CountLetters(picture, labelLeft, labelRight, labelBottom, labelTop), 100) << "the sign's name is written on its plate";
}

}  // namespace
