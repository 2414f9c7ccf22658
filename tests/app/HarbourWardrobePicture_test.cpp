// The wardrobe on the quay, looked at: the highlighted outfit's name label stands with its bottom-right
// corner beside the item's anchor, as the log places the anchor on the screen.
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

bool IsLabelBack(const QuorvEngine::Color& pixel) { return pixel.a > 0.5f && pixel.r < 0.3f && pixel.b < 0.45f && pixel.b > pixel.r; }

TEST(HarbourWardrobePictureTest, TheOverallsNameStandsUpAndLeftOfItsAnchorAtTheBottomRightPivot)
{
    BRIMOR_REQUIRE_GAME();
    // The run's folder (its saves and its picture) goes with the test.
    BrimorTest::TempFolder temporary;
    const std::string folder = temporary.Path("wardrobe-look");
    std::filesystem::create_directories(folder);
    const std::string picturePath = folder + "/wardrobe.png";
    const std::string output = RunBrimor("--seconds 120 --log --content " + std::string(BRIMOR_BINARY_DIR) + "/content --persistent " +
                                         folder + "/p -playLevel E1_S01_A --input " + BRIMOR_SOURCE_DIR +
                                         "/scripts/input/harbour-wardrobe-look.txt --ui-picture " + picturePath);
    ASSERT_NE(output.find("CustomizationWindow: highlights item 2, \"OUTFIT_OVERALLS\""), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    const std::string marker = "CustomizationWindow: the label points at (";
    const size_t at = output.rfind(marker);
    ASSERT_NE(at, std::string::npos) << output;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    ASSERT_EQ(std::sscanf(output.c_str() + at + marker.size(), "%f, %f)", &anchorX, &anchorY), 2);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picturePath, bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "wardrobe.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    // The label's back: its right and bottom edges (rows from the bottom).
    int32_t right = -1;
    int32_t bottom = picture.height;
    int32_t count = 0;
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            if (IsLabelBack(picture.GetPixel(x, y)))
            {
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                ++count;
            }
    ASSERT_GT(count, 10000) << "the label's back is drawn";
    // Its corner stands 40 + 40 layout units left of and above the anchor (arrow 32 plus offset 8), in
    // the 1366-wide layout drawn 1920 wide, moved by whichever of the four tremble points it is on.
    const float scale = 1920.0f / 1366.0f;
    const float jitter[4][2] = {{0, 0}, {1, 0}, {6, -5}, {-5, -5}};
    bool placed = false;
    for (const auto& j : jitter)
    {
        const float x = anchorX + (-40.0f + j[0]) * scale;
        const float y = anchorY + (40.0f + j[1]) * scale;
        placed = placed || (std::abs(static_cast<float>(right) - x) <= 2.0f && std::abs(static_cast<float>(bottom) - y) <= 2.0f);
    }
    EXPECT_TRUE(placed) << "corner at (" << right << ", " << bottom << ") for the anchor at (" << anchorX << ", " << anchorY << ")";
    // The glyph's holder sits left of the box, as the pivot puts it; the text is inside the box.
    int32_t letters = 0;
    for (int32_t y = bottom; y < bottom + static_cast<int32_t>(46 * scale); ++y)
        for (int32_t x = right - static_cast<int32_t>(260 * scale); x <= right; ++x)
            if (const QuorvEngine::Color pixel = picture.GetPixel(x, y); pixel.a > 0.5f && pixel.r > 0.7f && pixel.g > 0.7f)
                ++letters;
    EXPECT_GT(letters, 100) << "the outfit's name is written in the box";

    // The select glyph (a light disc with a dark arrow, 42 units across) stands left of the box: the
    // pivot puts its centre 330 + 63 units left of and above the anchor (arrow 32 plus its offset).
    const float glyphX = anchorX - 330.0f * scale;
    const float glyphY = anchorY + 63.0f * scale;
    const float radius = 21.0f * scale;
    int32_t disc = 0;
    int32_t arrow = 0;
    int32_t inside = 0;
    for (int32_t y = static_cast<int32_t>(glyphY - radius); y <= static_cast<int32_t>(glyphY + radius); ++y)
        for (int32_t x = static_cast<int32_t>(glyphX - radius); x <= static_cast<int32_t>(glyphX + radius); ++x)
        {
            if (std::hypot(static_cast<float>(x) - glyphX, static_cast<float>(y) - glyphY) > radius - 3.0f)
                continue;
            ++inside;
            const QuorvEngine::Color pixel = picture.GetPixel(x, y);
            if (pixel.a > 0.5f && pixel.r > 0.9f && pixel.g > 0.88f && pixel.b < 0.9f)
                ++disc;
            else if (pixel.a > 0.5f && pixel.r < 0.25f && pixel.g < 0.25f && pixel.b < 0.25f)
                ++arrow;
        }
    EXPECT_GT(disc, inside / 2) << "the glyph's disc is drawn at (" << glyphX << ", " << glyphY << ")";
    EXPECT_GT(arrow, inside / 10) << "with its arrow";
}

}  // namespace
