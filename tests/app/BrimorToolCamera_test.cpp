// The tool viewer's camera flight and debug window through their scripts, seen in the headless log.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

// One logged pose, read back from text. A frame of -1 means no line matched, which the flight
// test's first frame check rejects.
struct Pose
{
    int frame = -1;
    float camera[3] = {};
    float pivot[3] = {};
    float capsule[3] = {};
};

class BrimorToolCameraTest : public BrimorTest::BrimorRunTest
{
protected:
    // The log of a tool-viewer run of a sample script; empty when the run failed.
    std::string Run(const std::string& name, const std::string& script, const std::string& extra)
    {
        // The name keeps runs apart: each gets its own log and its own persistent folder, so a
        // second run in the same test doesn't start from what the first one saved.
        const std::string log = m_folder + "/" + name + ".log";
        const std::string command = BrimorTest::BrimorExecutable() + " --target tool " + extra + " --log --content " +
                                    BRIMOR_BINARY_DIR + "/content --persistent " + m_folder + "/persistent-" + name + " --input " +
                                    BRIMOR_SOURCE_DIR + "/scripts/input/" + script + " -playLevel E1_S01_A >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        // The exit status means something only for a process that exited by itself, so a run ended
        // by a signal counts as failed before its code is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {};
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string ToolLines(const std::string& log)
    {
        std::istringstream lines(log);
        std::string line, kept;
        while (std::getline(lines, line))
            if (line.find("tool:") != std::string::npos)
                kept += line + "\n";
        return kept;
    }

    // The pose logged with the given event.
    static Pose PoseAt(const std::string& log, const std::string& event)
    {
        Pose pose;
        std::istringstream lines(log);
        std::string line;
        // The scan doesn't stop at a match: when an event is logged more than once, the last
        // line's values stand.
        while (std::getline(lines, line))
            if (line.find(event) != std::string::npos)
            {
                // The event becomes part of the scanf format, so it must hold no percent sign.
                // Matching starts at the beginning of the line and ends at the first difference;
                // fields after that point keep their earlier values.
                const std::string format = "brimor: frame %d: tool: " + event +
                                           ": camera at (%f, %f, %f), pivot (%f, %f, %f), capsule (%f, %f, %f)";
                std::sscanf(line.c_str(), format.c_str(), &pose.frame, &pose.camera[0], &pose.camera[1], &pose.camera[2], &pose.pivot[0],
                            &pose.pivot[1], &pose.pivot[2], &pose.capsule[0], &pose.capsule[1], &pose.capsule[2]);
            }
        return pose;
    }
};

TEST_F(BrimorToolCameraTest, HoldingTheRightButtonAndWFliesTheWorkspaceCameraWithItsPivot)
{
    const std::string log = Run("fly", "fly-camera.txt", "--tool-camera workspace --frames 260");
    ASSERT_FALSE(log.empty());
    const Pose before = PoseAt(log, "the viewer takes the focus");
    const Pose after = PoseAt(log, "the viewer gives up the focus");
    ASSERT_GT(before.frame, 0) << log;
    ASSERT_GT(after.frame, before.frame) << log;
    float flown = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float moved = after.camera[i] - before.camera[i];
        EXPECT_NEAR(after.pivot[i] - before.pivot[i], moved, 0.011f) << "the pivot flies along, axis " << i;
        EXPECT_NEAR(after.capsule[i], after.pivot[i], 0.011f) << "the capsule shows the pivot, axis " << i;
        // Forward from (-10, 10, 10) towards the origin: +x, -y, -z in equal parts.
        EXPECT_NEAR(std::fabs(moved), std::fabs(after.camera[0] - before.camera[0]), 0.02f);
        // Squares are summed here and the root is taken below, giving the straight-line distance:
        // moves of 4, -4 and -4 sum to 48, about 6.9 units, inside both bounds.
        flown += moved * moved;
    }
    EXPECT_GT(std::sqrt(flown), 4.0f);
    EXPECT_LT(std::sqrt(flown), 20.0f) << "never above 20 units a second at the neutral factor";
    EXPECT_EQ(log.find("Error"), std::string::npos) << "no error lines";
    // The search is case-sensitive, hence two checks; the leading space keeps this one from
    // matching inside a longer word.
    EXPECT_EQ(log.find(" error"), std::string::npos) << "no error lines";
    // A failed second run returns an empty log, which can't equal the first one's tool lines, so
    // it fails here too.
    EXPECT_EQ(ToolLines(Run("fly-again", "fly-camera.txt", "--tool-camera workspace --frames 260")), ToolLines(log));
}

TEST_F(BrimorToolCameraTest, AValueSubmittedInTheDebugWindowReachesTheGameState)
{
    const std::string log = Run("debug", "debug-window.txt", "--frames 160");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("tool: game state e1_ferry_crossed = 3"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << "no error lines";
    EXPECT_EQ(log.find(" error"), std::string::npos) << "no error lines";
}

}  // namespace
