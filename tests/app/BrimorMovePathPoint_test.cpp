// One path edit in the tool viewer through scripted mouse input, seen in the headless game's log.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

class BrimorMovePathPointTest : public BrimorTest::BrimorRunTest
{
protected:
    // The viewer's own lines of a log.
    static std::string ToolLines(const std::string& log)
    {
        std::istringstream lines(log);
        std::string line, kept;
        while (std::getline(lines, line))
            if (line.find("tool:") != std::string::npos)
                kept += line + "\n";
        return kept;
    }

    // The tool viewer's log for the sample script; empty when the run failed.
    std::string Run(const std::string& name, const std::string& options = {})
    {
        const std::string log = m_folder + "/" + name + ".log";
        const std::string command = BrimorTest::BrimorExecutable() + " --target tool --seconds 8 --log --content " +
                                    BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent-" + name +
                                    " --input " + BRIMOR_SOURCE_DIR + "/scripts/input/move-path-point.txt" +
                                    " --tool-picture " + m_folder + "/" + name + ".png -playLevel E1_S01_A" + options + " >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {};
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The pixels of a tool picture that the curve (green) and the tangent lines (yellow) drew.
    void CountLinePixels(const std::string& name, int64_t& green, int64_t& yellow) const
    {
        green = yellow = 0;
        std::vector<uint8_t> png;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/" + name + ".png", png));
        QuorvEngine::Texture2D image;
        ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(image, png, "picture"));
        for (size_t at = 0; at + 3 < image.pixels.size(); at += 4)
        {
            const uint8_t r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2], a = image.pixels[at + 3];
            // Half-transparent lines over the main camera's clear colour: green well above red and blue,
            // yellow with red and green both well above blue.
            green += a != 0 && g > r + 96 && g > b + 64 ? 1 : 0;
            yellow += a != 0 && r > b + 64 && g > b + 64 && r > 128 ? 1 : 0;
        }
    }
};

TEST_F(BrimorMovePathPointTest, TheMiddleKnotIsPickedAndDraggedAlongXWithItsHandles)
{
    const std::string log = Run("first");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("tool: path CraneRoute gets its gizmo at (-1.50, 0.00, 8.00)"), std::string::npos);
    EXPECT_NE(log.find("tool: selected CraneRoute point 3, handles shown: 2 4"), std::string::npos);
    // Points 2 to 4 moved by the same x offset; the path object stays where it was.
    EXPECT_NE(log.find("tool: path CraneRoute after the edit at (-1.50, 0.00, 8.00), points (0.00, 0.00, 0.00) (0.50, 0.50, 0.00) "
                       "(1.10, 0.50, 0.00) (1.60, 0.00, 0.00) (2.10, -0.50, 0.00) (2.50, -0.50, 0.00) (3.00, 0.00, 0.00)"),
              std::string::npos)
        << log;
    // The crane route's two segments and the sample's gull flight of one: 20 pieces each.
    EXPECT_NE(log.find("tool: the last frame drew 60 curve pieces and 2 tangent lines"), std::string::npos);
    EXPECT_EQ(log.find("Error"), std::string::npos) << "no error lines";
    EXPECT_EQ(log.find("error"), std::string::npos) << "no error lines";
    EXPECT_EQ(ToolLines(Run("second")), ToolLines(log)) << "the same tool lines on every run";

    // The tool's picture shows the curve (green) and the knot's tangent lines (yellow).
    int64_t green = 0, yellow = 0;
    CountLinePixels("first", green, yellow);
    EXPECT_GT(green, 200);
    EXPECT_GT(yellow, 100);
}

// Back at the menu, three seconds into the level, the frames draw no gizmo lines: the log counts none
// for the last frame and its picture shows none of the unloaded level's curve.
TEST_F(BrimorMovePathPointTest, AfterTheLevelIsLeftTheLastFrameDrewNoLines)
{
    const std::string log = Run("menu", " -playSeconds 3");
    ASSERT_FALSE(log.empty());
    ASSERT_NE(log.find("GameMaster: leaving E1_S01_A for the menu"), std::string::npos) << log;
    EXPECT_NE(log.find("tool: the last frame drew 0 curve pieces and 0 tangent lines"), std::string::npos) << ToolLines(log);
    int64_t green = 0, yellow = 0;
    CountLinePixels("menu", green, yellow);
    EXPECT_EQ(green, 0);
    EXPECT_EQ(yellow, 0);
}

}  // namespace
