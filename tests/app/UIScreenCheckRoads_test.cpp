// Every road under scripts/input, and the sample run of scripts/play, played with the screen check on
// (--ui-check): each frame is looked over for a menu with no window taking input, a widget across the
// screen's or its box's edge, a key or id on a label, a modal or screen-covering window letting what is
// under it show through, and a cursor list whose current row is not drawn. A road may show only the
// findings its row of the pending list names; a finding that went leaves its entry stale, which fails
// too, so the list stays exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "tests/support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace {

struct Road
{
    const char* name;  // the file under scripts/input, without ".txt"; "sample" is scripts/sample.input
    const char* arguments;
    // Played against the loopback content and online server (no servers notice, the episode's install).
    bool online = false;
    // The whole road first, on the same folder: the road needs its finished episode.
    bool afterTheWholeRoad = false;
};

// How each road is played: its own header's command line.
const Road c_roads[] = {
    {"sample", "--seconds 40 -playLevel E1_S01_A -playSeconds 3"},
    {"account", "--seconds 40 --network-reachability lan", true},
    {"audio", "--seconds 28 --network-reachability lan"},
    {"brightness", "--seconds 30 --network-reachability lan"},
    {"choices-after-end", "--seconds 22 --network-reachability lan", true, true},
    {"choices", "--seconds 26 --network-reachability lan", true},
    {"debug-window", "--target tool --frames 160 -playLevel E1_S01_A"},
    // Its level needs a save whose current episode is the fourth, which only its own picture test
    // writes: here its keys are played over the menu.
    {"e4-map", "--seconds 9"},
    {"extras", "--seconds 24 --network-reachability lan", true, true},
    {"fly-camera", "--target tool --tool-camera workspace --frames 260 -playLevel E1_S01_A"},
    {"front-door-continue", "--seconds 42 --network-reachability lan", true},
    {"front-door", "--seconds 42 --network-reachability lan", true},
    {"harbour-backtalk-lesson-lose", "--seconds 60 -playLevel E1_S01_A"},
    {"harbour-backtalk-lose", "--seconds 60 -playLevel E1_S01_A"},
    {"harbour-backtalk", "--seconds 60 -playLevel E1_S01_A"},
    {"harbour-choice", "--seconds 20 -playLevel E1_S01_A"},
    {"harbour-fog", "--seconds 48 -playLevel E1_S01_A"},
    {"harbour-freeroam-look", "--seconds 40 -playLevel E1_S01_A"},
    {"harbour-freeroam", "--seconds 44 -playLevel E1_S01_A"},
    {"harbour-journal-open", "--seconds 7 -playLevel E1_S01_A"},
    {"harbour-journal-tabs", "--seconds 18 -playLevel E1_S01_A"},
    {"harbour-journal", "--seconds 42 -playLevel E1_S01_A"},
    {"harbour-lock-back", "--seconds 56 -playLevel E1_S01_A"},
    {"harbour-lock", "--seconds 50 -playLevel E1_S01_A"},
    {"harbour-posters", "--seconds 38 -playLevel E1_S01_A"},
    {"harbour-quay", "--seconds 44 -playLevel E1_S01_A"},
    {"harbour-sms", "--seconds 90 -playLevel E1_S01_A"},
    {"harbour-telescope", "--seconds 50 -playLevel E1_S01_A"},
    {"harbour-tutorial", "--seconds 50 -playLevel E1_S01_A"},
    {"harbour-wardrobe-bonus", "--seconds 48 -playLevel E1_S01_A"},
    {"harbour-wardrobe-look", "--seconds 120 -playLevel E1_S01_A"},
    {"harbour-wardrobe", "--seconds 41 -playLevel E1_S01_A"},
    {"main-menu-answers", "--seconds 25 --network-reachability lan"},
    {"main-menu-quit", "--seconds 24 --network-reachability lan"},
    {"move-path-point", "--target tool --frames 300 -playLevel E1_S01_A"},
    {"pause-main-menu", "--seconds 12 -playLevel E1_S01_A"},
    {"pause", "--seconds 14 -playLevel E1_S01_A"},
    {"quay-gate-unseen", "--seconds 40 -playLevel E1_S01_A"},
    {"saves-after-play", "--seconds 44 --network-reachability lan", true, true},
    {"saves", "--seconds 25 --network-reachability lan"},
    {"scenes-after-end", "--seconds 20 --network-reachability lan", true, true},
    {"settings", "--seconds 40 --network-reachability lan"},
    {"whole-road", "--seconds 86 --network-reachability lan", true},
    {"zen", "--seconds 40 --network-reachability lan", true, true},
};

struct Pending
{
    const char* road;
    // The screen (the open windows, bottom first) and the finding, as the check writes them.
    const char* finding;
};

// Findings known and not yet mended, each on its road and screen, while their mend is under way; every
// finding of the roads is mended, so none stands here. An entry no road shows any more fails the test
// as surely as a finding it lacks.
const std::vector<Pending> c_pending = {};

class UIScreenCheckRoadsTest : public BrimorTest::BrimorRunTest, public ::testing::WithParamInterface<Road>
{
};

// "<screen>: (<kind>) <what>" of each finding of the run, without the frame and a widget's pixels.
std::vector<std::string> Findings(const std::string& output)
{
    std::vector<std::string> findings;
    std::istringstream lines(output);
    const std::string mark = "brimor: ui check: frame ";
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(mark, 0) != 0)
            continue;
        std::string finding = line.substr(line.find(": ", mark.size()) + 2);
        if (const size_t at = finding.find(" at ("); at != std::string::npos)
            finding.erase(at);
        findings.push_back(finding);
    }
    return findings;
}

TEST_P(UIScreenCheckRoadsTest, TheRoadShowsOnlyItsPendingFindings)
{
    const Road& road = GetParam();
    std::string server;
    std::unique_ptr<BrimorOnlineServer> online;
    if (road.online)
    {
        online = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{
            std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
            std::chrono::seconds(300), {}});
        ASSERT_TRUE(online->Start());
        const std::string address = "http://127.0.0.1:" + std::to_string(online->Port());
        server = " --content-server " + address + " --online-server " + address;
    }
    const std::string game = BrimorTest::BrimorExecutable() + server + " --content " + BRIMOR_BINARY_DIR + "/content --persistent " + m_folder +
                             "/persistent ";
    if (road.afterTheWholeRoad)
    {
        const BrimorTest::RunResult whole =
            BrimorTest::RunCommand(game + "--seconds 86 --network-reachability lan --input " + BrimorTest::RoadScript("whole-road.txt") + " 2>&1");
        ASSERT_EQ(whole.exitCode, 0) << whole.output;
    }
    const std::string input = std::string(road.name) == "sample" ? std::string(BRIMOR_SOURCE_DIR) + "/scripts/sample.input"
                                                                   : BrimorTest::RoadScript(std::string(road.name) + ".txt");
    const BrimorTest::RunResult run = BrimorTest::RunCommand(game + road.arguments + " --ui-check --input " + input + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::set<std::string> expected;
    for (const Pending& pending : c_pending)
        if (std::string(pending.road) == road.name)
            expected.insert(pending.finding);
    std::set<std::string> found;
    for (const std::string& finding : Findings(run.output))
        found.insert(finding);
    for (const std::string& finding : found)
        EXPECT_EQ(expected.count(finding), 1u) << road.name << ": " << finding;
    for (const std::string& finding : expected)
        EXPECT_EQ(found.count(finding), 1u) << road.name << ": the pending finding is not seen any more: " << finding;
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, UIScreenCheckRoadsTest, ::testing::ValuesIn(c_roads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every road under scripts/input has its row: a new road is checked as soon as it is written.
TEST(UIScreenCheckRoads, EveryRoadUnderScriptsInputHasItsRow)
{
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input"))
    {
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(std::any_of(std::begin(c_roads), std::end(c_roads), [&](const Road& road) { return name == road.name; })) << name;
    }
}

}  // namespace
