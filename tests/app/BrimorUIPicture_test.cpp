// The headless game's picture of its UI, written after the last frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

class BrimorUIPictureTest : public BrimorTest::BrimorRunTest
{
protected:
    // Runs the sample for a few frames from a fresh save folder of its own (a first start saves, and its
    // saving indicator shows); the exit code, with the output in output.
    int Run(const std::string& picture, std::string& output, const std::string& run = "--frames 12")
    {
        const std::string command = BrimorTest::BrimorExecutable() + " " + run + " --content " + BRIMOR_BINARY_DIR +
                                    "/content --persistent " + m_folder + "/persistent" + std::to_string(m_runs++) + " --ui-picture " + picture +
                                    " 2>&1";
        const BrimorTest::RunResult result = BrimorTest::RunCommand(command);
        output += result.output;
        return result.exitCode;
    }

    int m_runs = 0;
};

TEST_F(BrimorUIPictureTest, TheSampleBootsWithAUICameraAndWritesTheSamePictureEachRun)
{
    std::string output;
    ASSERT_EQ(Run(m_folder + "/first.png", output), 0) << output;
    EXPECT_NE(output.find("ui picture " + m_folder + "/first.png written"), std::string::npos) << output;
    // From the same start: a second run on the first one's folder finds a save, which moves the
    // splash's first frame.
    std::filesystem::remove_all(m_folder + "/persistent");
    ASSERT_EQ(Run(m_folder + "/second.png", output), 0) << output;
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/first.png", first));
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/second.png", second));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Laid over the main camera's clear colour, the picture has no see-through pixel, even where only a
    // half-transparent backdrop is drawn.
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, first, "first.png"));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{960, 20}, std::pair{1919, 1079}})
        EXPECT_EQ(picture.GetPixel(x, y).a, 1.0f) << x << "," << y;
}

// Fifty frames in, the sample level is still loading behind the loading window, whose episode art,
// the episode's key art, covers the whole screen.
TEST_F(BrimorUIPictureTest, ARunEndingWhileALevelLoadsShowsTheLoadingWindow)
{
    std::string output;
    ASSERT_EQ(Run(m_folder + "/loading.png", output, "--frames 50 -playLevel E1_S01_A"), 0) << output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/loading.png", bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "loading.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{960, 540}, std::pair{1919, 1079}})
        EXPECT_GT(picture.GetPixel(x, y).a, 0.5f) << x << "," << y;
    // The art's evening sky at the top, bluer than red; its sand at the bottom, warmer.
    for (const int32_t x : {0, 1919})
    {
        EXPECT_LT(picture.GetPixel(x, 1079).r, picture.GetPixel(x, 1079).b) << x << ": the sky";
        EXPECT_GT(picture.GetPixel(x, 0).r, picture.GetPixel(x, 0).b) << x << ": the sand";
    }
    // The level's hint is written in light letters over the art, low on the screen (rows count from
    // the bottom); nowhere else on the art is anything light.
    auto lightPixels = [&picture](int32_t fromRow, int32_t toRow) {
        int32_t count = 0;
        for (int32_t y = fromRow; y < toRow; ++y)
            for (int32_t x = 0; x < picture.width; x += 2)
                if (const QuorvEngine::Color pixel = picture.GetPixel(x, y); pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f)
                    ++count;
        return count;
    };
    EXPECT_GT(lightPixels(90, 150), 200) << "the hint's letters";
    EXPECT_EQ(lightPixels(200, 1080), 0);
}

// Under the terms popup the title shows its store promotion in the bottom-left corner: its box holds
// its words in light letters, not an empty green box.
TEST_F(BrimorUIPictureTest, TheTitlesPromotionBoxHoldsItsWords)
{
    std::string output;
    ASSERT_EQ(Run(m_folder + "/title.png", output,
                  "--seconds 12.5 --network-reachability none --input " + BrimorTest::RoadScript("front-door.txt")),
              0)
        << output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/title.png", bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "title.png"));
    int32_t light = 0;
    // The box spans about x 30 to 340 and rows 34 to 118 from the bottom.
    for (int32_t y = 40; y < 112; ++y)
        for (int32_t x = 40; x < 330; ++x)
            if (const QuorvEngine::Color pixel = picture.GetPixel(x, y); pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f)
                ++light;
    EXPECT_GT(light, 150) << "the promotion's words";
}

// The front door installs the first episode from a loopback content server and starts it: its first
// scene loads behind the consequences card, which says what the card is for in light letters.
TEST_F(BrimorUIPictureTest, TheConsequencesCardSaysThatChoicesCount)
{
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
                                                          std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    std::string output;
    ASSERT_EQ(Run(m_folder + "/card.png", output,
                  "--seconds 36 --log --network-reachability lan --content-server http://127.0.0.1:" + std::to_string(server.Port()) +
                      " --input " + BrimorTest::RoadScript("front-door.txt")),
              0)
        << output;
    ASSERT_NE(output.find("ImageOverlayWindow: the consequences card shows"), std::string::npos) << output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/card.png", bytes));
    QuorvEngine::Texture2D picture;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "card.png"));
    int32_t light = 0, all = 0;
    // The card's two lines lie across the middle, rows 490 to 590 from the bottom: light letters on a
    // dark card, not a light box with nothing on it.
    for (int32_t y = 490; y < 590; ++y)
        for (int32_t x = 600; x < 1320; x += 2, ++all)
            if (const QuorvEngine::Color pixel = picture.GetPixel(x, y); pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f)
                ++light;
    EXPECT_GT(light, 300) << "the card's words";
    EXPECT_LT(light, all / 4) << "letters, not a filled box";
}

}  // namespace
