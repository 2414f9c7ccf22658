/*
 * Runs ScreenshotUtils through engine frames and checks the files it leaves on disk.
 * CaptureScreenshot returns a name and marks a write as pending; the image is written during the
 * following engine.Step. The tests read the file back, decode it with libpng and compare its
 * pixels with the cameras' background colours. The fixture asks for 4x2 PNG images with the base
 * name "shot", so the first file is shot0.png and later ones follow the capture index.
 */
#include "foundation/files/ScreenshotUtils.h"

#include <png.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "FilesTestFolder.h"

using namespace QuorvEngine;
using OmbrelDebug::ScreenshotUtils;

namespace {

// Decoded picture with three bytes per pixel and no padding between rows. In a 4x2 image, pixel
// (1, 1) starts at byte (1 * 4 + 1) * 3 = 15.
struct Image
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;  // top row first

    Color32 At(uint32_t x, uint32_t y) const
    {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return Color32(rgb[at], rgb[at + 1], rgb[at + 2], 255);
    }
    bool AllOf(Color32 colour) const
    {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                if (!(At(x, y) == colour))
                    return false;
        // An empty image matches no colour, so a file that failed to decode cannot pass a colour
        // check.
        return width > 0;
    }
};

// Decodes with libpng's simplified API: begin reads the header, finish fills the pixels. Failure
// in either step gives an empty Image instead of a test error, which the callers notice through
// width 0 or AllOf.
Image ReadPng(const std::string& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return out;
    // The format must be set before PNG_IMAGE_SIZE, which depends on it; with RGB a 4x2 image
    // needs 24 bytes.
    image.format = PNG_FORMAT_RGB;
    out.width = image.width;
    out.height = image.height;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr))
        out = Image();
    return out;
}

const Color32 c_red(255, 0, 0, 255);
const Color32 c_blue(0, 0, 255, 255);
const Color32 c_green(0, 255, 0, 255);

class ScreenshotUtilsTest : public FilesTestFolder
{
protected:
    void SetUp() override
    {
        FilesTestFolder::SetUp();
        m_shots = m_root + "/shots";
        std::filesystem::create_directories(m_shots);
        m_utils = Entity::Create("Timelines")->AddComponent<ScreenshotUtils>();
        m_utils->SetOutputDirectory(m_shots);
        m_utils->SetBaseFilename("shot");
        m_utils->SetExtension(".png");
        m_utils->SetWidth(4);
        m_utils->SetHeight(2);
    }

    void TearDown() override
    {
        // Screen's size is static and one test changes it, so it is put back before the next test.
        Screen::Reset();
        FilesTestFolder::TearDown();
    }

    Camera* AddCamera(const char* name, Color colour, float depth)
    {
        auto* camera = Entity::Create(name)->AddComponent<Camera>();
        camera->backgroundColor = colour;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->depth = depth;
        return camera;
    }

    // Asks for one image and lets the frame end.
    std::string Capture()
    {
        const std::string name = m_utils->CaptureScreenshot();
        // Shows that the request itself writes nothing yet; the flag has to be gone again after
        // the one step below.
        EXPECT_TRUE(m_utils->m_pendingWrite);
        engine.Step(1 / 30.0f);
        EXPECT_FALSE(m_utils->m_pendingWrite);
        return name;
    }

    Engine engine;
    std::string m_shots;
    ScreenshotUtils* m_utils = nullptr;
};

}  // namespace

TEST_F(ScreenshotUtilsTest, CamerasAreDrawnWholeLowestDepthFirstAndKeepTheirViewports)
{
    Camera* red = AddCamera("Red", Color::red, 0);
    Camera* blue = AddCamera("Blue", Color::blue, 1);
    // If the capture kept this left-half viewport, the right half would stay red.
    blue->rect = Rect(0, 0, 0.5f, 1);
    // Drawn last, but it clears depth and not colour, so no green may appear in the image.
    AddCamera("DepthOnly", Color::green, 2)->clearFlags = CameraClearFlags::Depth;

    const std::string name = Capture();
    EXPECT_EQ(name, m_shots + "/shot0.png");
    const Image image = ReadPng(ReadFile(name));
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_TRUE(image.AllOf(c_blue)) << "each camera fills the whole image; blue is drawn last";
    EXPECT_EQ(blue->rect.width, 0.5f);
    EXPECT_EQ(red->rect.width, 1.0f);
    // The capture must leave neither its own render target nor a changed viewport on the cameras.
    EXPECT_EQ(blue->targetTexture.get(), nullptr);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(ScreenshotUtilsTest, ExtensionsAreLowerCasedAndAnUnknownOneFails)
{
    AddCamera("Red", Color::red, 0);
    m_utils->SetExtension(".PNG");
    const std::string name = Capture();
    EXPECT_EQ(name, m_shots + "/shot0.PNG") << "the name is made before the write lower-cases";
    EXPECT_TRUE(ReadPng(ReadFile(name)).AllOf(c_red)) << "the image goes where the request said";
    EXPECT_EQ(m_utils->extension(), ".png");
    EXPECT_EQ(Capture(), m_shots + "/shot1.png") << "the lower-cased extension is kept";

    m_utils->SetExtension(".JPG");
    const std::string jpeg = ReadFile(Capture());
    ASSERT_GE(jpeg.size(), 2u);
    // 0xFF 0xD8 is the marker that opens a JPEG file, so ".JPG" selected the JPEG encoder.
    EXPECT_EQ(static_cast<uint8_t>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(jpeg[1]), 0xD8);

    m_utils->SetExtension("");
    // Two PNG files and one JPEG were written before this, so the index stands at 3 and must stay
    // there.
    Capture();
    EXPECT_TRUE(m_output.HasError("unknown extension: "));
    EXPECT_EQ(m_utils->captureIndex(), 3) << "a write that fails on its extension takes no number";
    EXPECT_FALSE(Exists(m_shots + "/shot3"));
}

TEST_F(ScreenshotUtilsTest, TwoRequestsInAFrameShareANameAndWriteConsecutiveNumbers)
{
    AddCamera("Red", Color::red, 0);
    // Both requests come before either write and so both see index 0. The index moves on with each
    // write, which puts one of the images in shot1.png, a name that neither caller was given.
    const std::string first = m_utils->CaptureScreenshot();
    const std::string second = m_utils->CaptureScreenshot();
    EXPECT_EQ(first, second);
    engine.Step(1 / 30.0f);
    EXPECT_FALSE(m_utils->m_pendingWrite);
    EXPECT_TRUE(Exists(m_shots + "/shot0.png"));
    EXPECT_TRUE(Exists(m_shots + "/shot1.png"));
    EXPECT_EQ(m_utils->captureIndex(), 2);
}

TEST_F(ScreenshotUtilsTest, WidthZeroTakesTheScreensSize)
{
    AddCamera("Red", Color::red, 0);
    Screen::width = 6;
    Screen::height = 3;
    m_utils->SetWidth(0);
    const Image image = ReadPng(ReadFile(Capture()));
    EXPECT_EQ(image.width, 6u);
    EXPECT_EQ(image.height, 3u);
    // 24 bits per pixel are the three colour bytes without alpha.
    EXPECT_EQ(m_utils->BPP, 24);
    // After the capture, Width() reports the size that was used and not the 0 that was set.
    EXPECT_EQ(m_utils->Width(), 6);
}

TEST_F(ScreenshotUtilsTest, UICamerasAreLeftOutUnlessAskedFor)
{
    AddCamera("Blue", Color::blue, 0);
    // The UICamera component on the same entity is what marks this camera as UI. With depth 5 it
    // is drawn after the blue one, so it would cover the image if it took part.
    AddCamera("Widgets", Color::green, 5)->entity()->AddComponent<UICamera>();
    EXPECT_TRUE(ReadPng(ReadFile(Capture())).AllOf(c_blue));
    m_utils->CaptureUI = true;
    EXPECT_TRUE(ReadPng(ReadFile(Capture())).AllOf(c_green));
}

TEST_F(ScreenshotUtilsTest, AFailedWriteKeepsTheOlderFileAndReports)
{
    WriteFile(m_shots + "/shot0.png", "an older image");
    // There is no camera yet, so this write fails. Unlike an unknown extension it still uses up
    // number 0, which is why the next capture goes to shot1.png.
    Capture();
    EXPECT_TRUE(m_output.HasError("No enabled cameras to render"));
    EXPECT_EQ(ReadFile(m_shots + "/shot0.png"), "an older image");

    // A file that cannot be replaced whole is not touched either.
    AddCamera("Red", Color::red, 0);
    WriteFile(m_shots + "/shot1.png", "another older image");
    // A folder on the name shot1.png.partial blocks the write before shot1.png itself is replaced.
    std::filesystem::create_directories(m_shots + "/shot1.png.partial");
    Capture();
    EXPECT_TRUE(m_output.HasError("could not write " + m_shots + "/shot1.png"));
    EXPECT_EQ(ReadFile(m_shots + "/shot1.png"), "another older image");
    EXPECT_EQ(m_utils->captureIndex(), 2) << "a recording goes on with the next number";
}

TEST_F(ScreenshotUtilsTest, TheDefaultFolderIsMadeOrTheWriteFails)
{
    AddCamera("Red", Color::red, 0);
    // An empty directory selects the ScreenShots folder under the packaged data path, which is
    // created on demand.
    m_utils->SetOutputDirectory("");
    EXPECT_EQ(Capture(), m_packaged + "/ScreenShots/shot0.png");
    EXPECT_TRUE(Exists(m_packaged + "/ScreenShots/shot0.png"));

    // A packaged data folder that is a file: the default folder cannot be made.
    WriteFile(m_root + "/blocked", "not a folder");
    Application::SetStreamingAssetsPath(m_root + "/blocked");
    // A chosen folder that does not exist is not created; the default folder is tried in its
    // place. That fails as well, because its parent is a plain file.
    m_utils->SetOutputDirectory(m_root + "/missing");
    Capture();
    EXPECT_EQ(m_utils->captureDirectory(), m_root + "/blocked/ScreenShots");
    EXPECT_TRUE(m_output.HasError("the screenshot folder " + m_root + "/blocked/ScreenShots does not exist and could not be made"));
    EXPECT_FALSE(m_utils->m_pendingWrite);
}

TEST_F(ScreenshotUtilsTest, ASeriesStartsAtZeroOnlyWithAFolder)
{
    AddCamera("Red", Color::red, 0);
    Capture();
    // With an output folder set, the index goes back from 1 to 0, so the next capture writes
    // shot0.png again.
    m_utils->InitCapture("ignored.png", 2);
    EXPECT_EQ(m_utils->captureIndex(), 0);

    Capture();
    m_utils->SetOutputDirectory("");
    // With no folder the call reports an error and leaves the index at 1.
    m_utils->InitCapture("ignored.png", 2);
    EXPECT_TRUE(m_output.HasError("Screenshot directory is empty.  You need to specify where to store the screenshots."));
    EXPECT_EQ(m_utils->captureIndex(), 1);
}

TEST_F(ScreenshotUtilsTest, ABaseNameIsMadeFromTheSceneAndTime)
{
    AddCamera("Red", Color::red, 0);
    m_utils->SetBaseFilename("");
    const std::string name = Capture();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(m_utils->baseFilename().rfind(engine.activeScene()->name(), 0), 0u) << m_utils->baseFilename();
    // The base name becomes part of a path: a slash would point into another folder, and Windows
    // does not allow a colon in file names.
    EXPECT_EQ(m_utils->baseFilename().find_first_of("/: "), std::string::npos);
    EXPECT_TRUE(Exists(name));
}
