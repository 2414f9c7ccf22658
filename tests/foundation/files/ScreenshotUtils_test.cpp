#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/ScreenshotUtils.h"
#include "tests/game/master/GameMasterFixture.h"

// The screenshot service the timeline manager puts beside the game master.
class ScreenshotUtilsTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        m_shots = TimelineManager::s_screenShotUtils.get();
        ASSERT_NE(m_shots, nullptr);
        m_shots->m_width = 4;
        m_shots->m_height = 2;
        m_output.Clear();
    }

    OmbrelDebug::ScreenshotUtils* m_shots = nullptr;
};

TEST_F(ScreenshotUtilsTest, ACaptureWritesANumberedBlankPngAtTheEndOfTheFrame)
{
    m_shots->InitCapture("Screenshot.png", 3);
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"Screenshot directory is empty.  You need to specify where to store the screenshots."}));

    m_shots->m_extension = ".PNG";
    m_shots->m_baseFilename = "Shot";
    const std::string first = m_shots->CaptureScreenshot();
    const std::string second = m_shots->CaptureScreenshot();
    const std::string folder = QuorvEngine::Application::streamingAssetsPath() + "/ScreenShots";
    EXPECT_EQ(first, folder + "/Shot0.PNG");
    EXPECT_EQ(second, first) << "both requests of a frame name the same file";
    EXPECT_TRUE(m_shots->m_pendingWrite);
    EXPECT_FALSE(QuorvEngine::FileSystem::FileExists(first));

    // The first write is named before the extension is lower-cased and kept so.
    Frames(1);
    EXPECT_FALSE(m_shots->m_pendingWrite);
    EXPECT_EQ(m_shots->m_extension, ".png");
    EXPECT_EQ(m_shots->m_captureIndex, 2);
    for (const char* name : {"/Shot0.PNG", "/Shot1.png"})
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(folder + name, bytes)) << name;
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    }
    EXPECT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();

    m_shots->InitCapture("ignored", 1);
    EXPECT_EQ(m_shots->m_captureIndex, 0);
}

TEST_F(ScreenshotUtilsTest, AnUnknownExtensionFailsTheWriteAndClearsThePendingMark)
{
    m_shots->m_baseFilename = "Shot";
    m_shots->CaptureScreenshot();
    Frames(1);
    EXPECT_FALSE(m_shots->m_pendingWrite);
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"unknown extension: "}));
    EXPECT_EQ(m_shots->m_captureIndex, 0);
}
