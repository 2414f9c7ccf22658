// The tool viewer's UI chord, seen in the headless game's picture of its UI.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

// The chord F11 + F12 pressed in the sample's first level, once the touch HUD is up; the second time
// the other key goes down first.
constexpr const char* c_oneChord =
    "100 key press F11\n"
    "101 key press F12\n"
    "104 key release F12\n"
    "104 key release F11\n";
constexpr const char* c_secondChord =
    "108 key press F12\n"
    "109 key press F11\n"
    "112 key release F11\n"
    "112 key release F12\n";

class BrimorToolChordTest : public BrimorTest::BrimorRunTest
{
protected:
    // The tool viewer in the sample's first level for 120 frames with the scripted keys; the picture's
    // bytes, empty when the run failed.
    std::vector<uint8_t> Picture(const std::string& name, const std::string& keys)
    {
        const std::string script = m_folder + "/" + name + ".input";
        std::ofstream(script) << keys;
        const std::string picture = m_folder + "/" + name + ".png";
        const std::string command = BrimorTest::BrimorExecutable() + " --target tool --frames 120 --content " +
                                    BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent-" + name +
                                    " --input " + script + " --ui-picture " + picture +
                                    " -playLevel E1_S01_A -playSeconds 3 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::vector<uint8_t> bytes;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            QuorvEngine::FileSystem::ReadAllBytes(picture, bytes);
        return bytes;
    }

    // How many pixels of the picture anything was drawn on.
    static int64_t DrawnPixels(const std::vector<uint8_t>& png)
    {
        QuorvEngine::Texture2D image;
        if (!QuorvEngine::ImageConversion::LoadPNG(image, png, "picture"))
            return -1;
        // The picture lies over the main camera's clear colour: a drawn pixel is one of another colour
        // than the bare corner's.
        int64_t drawn = 0;
        for (size_t at = 0; at + 3 < image.pixels.size(); at += 4)
            drawn += std::equal(image.pixels.begin() + static_cast<std::ptrdiff_t>(at), image.pixels.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                image.pixels.begin()) ? 0 : 1;
        return drawn;
    }
};

TEST_F(BrimorToolChordTest, TheChordHidesEveryWidgetFromThePictureAndASecondOneBringsThemBack)
{
    const std::vector<uint8_t> plain = Picture("plain", "");
    const std::vector<uint8_t> hidden = Picture("hidden", c_oneChord);
    const std::vector<uint8_t> back = Picture("back", std::string(c_oneChord) + c_secondChord);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(hidden.empty());
    ASSERT_FALSE(back.empty());
    EXPECT_GT(DrawnPixels(plain), 0) << "the touch HUD shows in the level";
    EXPECT_EQ(DrawnPixels(hidden), 0);
    EXPECT_EQ(back, plain);
}

}  // namespace
