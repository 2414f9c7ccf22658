// The new-message notice in the HUD's top-left corner, caught as it slides and fades in after the
// mooring post's Look delivers the ferryman's thread, and again once it has settled. The road is played
// in-process as the executable plays it, so that the pictures are placed from the frame the notice
// shows in, whatever frame the road brings it on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/brimor/BrimorSession.h"
#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/input/InputScript.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageConversion.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"
#include "online/HalvardGameConfig.h"
#include "support/BuildPaths.h"
#include "support/PlatformTestFolder.h"
#include "support/ResetGameStatics.h"
#include "tests/support/BrimorRun.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CUIManager.h"

namespace {

// The notice's back plate in a picture: its right edge along one row and how much of the backdrop's
// blue it takes away there. The picture lies over the main camera's clear colour, so a see-through
// dark plate shows as a darkening of that colour in proportion to its alpha.
struct Plate
{
    int32_t right = -1;
    float shade = 0.0f;
};

// The --log sink without a terminal: it notes the frame in which the game first writes `line`.
class FrameOfLineOutput : public CommonTools::ConsoleOutput
{
public:
    FrameOfLineOutput(std::string_view line, const int64_t& frame, int64_t& foundAt)
        : ConsoleOutput(nullptr, nullptr, nullptr), m_line(line), m_frame(frame), m_foundAt(foundAt)
    {
    }

protected:
    void ConsoleLog(std::string_view text) override { Note(text); }
    void ConsoleLogWarning(std::string_view text) override { Note(text); }
    void ConsoleLogError(std::string_view text) override { Note(text); }

private:
    void Note(std::string_view text)
    {
        if (m_foundAt < 0 && text.find(m_line) != std::string_view::npos)
            m_foundAt = m_frame;
    }

    std::string m_line;
    const int64_t& m_frame;
    int64_t& m_foundAt;
};

class HarbourNotificationPictureTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        BrimorTest::ResetGameStatics();
        BrimorUI::s_announceUIOnFirstStep = true;
    }

    void TearDown() override
    {
        if (m_session)
        {
            m_session->Quit();
            m_session.reset();
        }
        CommonTools::Output::SetInstance(nullptr);
        BrimorTest::ResetGameStatics();
        PlatformTestFolder::TearDown();
    }

    // The harbour's message road from the command line, as `brimor --log -playLevel E1_S01_A --input
    // scripts/input/harbour-sms.txt` plays it, with a sink that notes the frame of `line`.
    void Boot(std::string_view line)
    {
        std::string text;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(BrimorTest::RoadScript("harbour-sms.txt"), text));
        QuorvEngine::InputScript script;
        std::string error;
        ASSERT_TRUE(QuorvEngine::InputScript::Parse(text, script, error)) << error;
        const std::vector<std::string> args = {"brimor", "--content", std::string(BRIMOR_BINARY_DIR) + "/content", "--persistent",
                                               m_folder + "/persistent", "-playLevel", "E1_S01_A"};
        QuorvEngine::Platform::ApplyCommandLine(args);
        ASSERT_EQ(HalvardGameConfig::ApplyCommandLine(QuorvEngine::Environment::GetCommandLineArgs()), "");
        FileUtils::Initialize();
        CommonTools::Output::SetInstance(std::make_unique<FrameOfLineOutput>(line, m_stepping, m_lineFrame));
        BrimorSession::Settings settings;
        settings.log = true;
        settings.script = std::move(script);
        m_session = std::make_unique<BrimorSession>(std::move(settings));
    }

    // Steps until the noted line has been written, or `limit` frames have gone; the frame it came in.
    int64_t StepUntilTheLine(int64_t limit)
    {
        while (m_lineFrame < 0 && m_session->frames() < limit && !QuorvEngine::Application::quitRequested())
            Step();
        return m_lineFrame;
    }

    void StepTo(int64_t frame)
    {
        while (m_session->frames() < frame && !QuorvEngine::Application::quitRequested())
            Step();
    }

    void Step()
    {
        m_stepping = m_session->frames() + 1;
        m_session->Step();
    }

    // What the screen shows after the last frame, as the executable's --ui-picture draws it: the UI
    // camera's view over what the main camera clears to.
    void Picture(const std::string& name, QuorvEngine::Texture2D& picture)
    {
        const QuorvEngine::UICamera* camera = CUIManager::s_uiCamera ? CUIManager::s_uiCamera.get() : QuorvEngine::UICamera::current();
        ASSERT_NE(camera, nullptr);
        const std::string path = m_folder + "/" + name + ".png";
        ASSERT_TRUE(QuorvEngine::UIPicture::Write(*camera, path, nullptr, BrimorMainCamera::main())) << path;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(path, bytes)) << path;
        ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, name + ".png"));
    }

    std::unique_ptr<BrimorSession> m_session;
    int64_t m_stepping = 0;
    int64_t m_lineFrame = -1;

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
    // The notice slides and fades in over fifteen frames from the one it shows in.
    constexpr int64_t c_slideFrames = 15;
    Boot("FreeRoamWindow: new message notification from Ferryman");
    const int64_t shown = StepUntilTheLine(90 * 30);
    ASSERT_GT(shown, 0) << "the road never showed the ferryman's notice";

    // Six frames after it showed, it is still on its way in from 240 further left, and as far faded in
    // as it has slid.
    StepTo(shown + 6);
    QuorvEngine::Texture2D moving;
    Picture("moving", moving);
    ASSERT_EQ(moving.width, 1920);
    const float scale = static_cast<float>(moving.width) / 1366.0f;
    const Plate now = ReadPlate(moving);

    // Well after its slide, it is at rest: its right edge stands at -520 + 150 of the screen, drawn
    // with the plate's own alpha: it darkens the backdrop well, but the backdrop still shows through.
    StepTo(shown + 2 * c_slideFrames);
    QuorvEngine::Texture2D settled;
    Picture("settled", settled);
    const Plate end = ReadPlate(settled);
    EXPECT_NEAR(static_cast<float>(end.right), (683.0f - 370.0f) * scale, 3.0f);
    EXPECT_GT(end.shade, 0.4f);
    EXPECT_LT(end.shade, 0.7f);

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
