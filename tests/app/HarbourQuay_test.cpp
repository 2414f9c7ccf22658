// The sample's quay played by scripted input: walk to the mooring post, look at it, leave by the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

// Where a walk starts or stops. The frame and the hundredths of a metre follow the walk speed, the stick's
// ramp and the collision step, so a harmless change of any of them moves them: the tests check the walks'
// order among the other milestones, that their frames rise, and where they start and stop within
// kWalkTolerance (a quarter metre: the post's reach is a metre, so a stop that far off would still show
// its verb menu; a stop in the wrong place or a walk that does not happen fails).
struct WalkPlace
{
    float x, y, z;
};

constexpr float kWalkTolerance = 0.25f;

// The roam's lines with each walk line made "walk starts" or "walk stops", its frame and place kept aside.
struct RoamShape
{
    std::string lines;
    std::vector<int> frames;
    std::vector<WalkPlace> places;
};

RoamShape ShapeOf(const std::string& roam)
{
    RoamShape shape;
    size_t start = 0;
    while (start < roam.size())
    {
        size_t end = roam.find('\n', start);
        if (end == std::string::npos)
            end = roam.size();
        const std::string line = roam.substr(start, end - start);
        int frame = 0;
        char verb[8] = {};
        WalkPlace place{};
        if (std::sscanf(line.c_str(), "brimor: frame %d: the player character %7s walking at (%f, %f, %f)", &frame, verb, &place.x, &place.y, &place.z) == 5)
        {
            shape.lines += std::string("walk ") + verb + "\n";
            shape.frames.push_back(frame);
            shape.places.push_back(place);
        }
        else
        {
            shape.lines += line + "\n";
        }
        start = end + 1;
    }
    return shape;
}

void ExpectWalks(const std::string& roam, const std::string& expectedLines, const std::vector<WalkPlace>& expectedPlaces)
{
    const RoamShape shape = ShapeOf(roam);
    EXPECT_EQ(shape.lines, expectedLines) << roam;
    ASSERT_EQ(shape.places.size(), expectedPlaces.size()) << roam;
    for (size_t i = 0; i < expectedPlaces.size(); ++i)
    {
        EXPECT_NEAR(shape.places[i].x, expectedPlaces[i].x, kWalkTolerance) << "walk line " << i << "\n" << roam;
        EXPECT_NEAR(shape.places[i].y, expectedPlaces[i].y, kWalkTolerance) << "walk line " << i << "\n" << roam;
        EXPECT_NEAR(shape.places[i].z, expectedPlaces[i].z, kWalkTolerance) << "walk line " << i << "\n" << roam;
        if (i > 0)
        {
            EXPECT_GT(shape.frames[i], shape.frames[i - 1]) << "walk line " << i << "\n" << roam;
        }
    }
}

class HarbourQuayTest : public BrimorTest::BrimorRunTest
{
protected:
    using RunResult = BrimorTest::RunResult;

    RunResult Run(const std::string& seconds, const std::string& extra = std::string(), const std::string& script = "harbour-quay.txt")
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        return BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand(seconds, persistent, BrimorTest::RoadScript(script)) + " " + extra + " 2>&1");
    }

    // What the free roam shows: the nodes, the walks, the HUD's hotspots and menus, the verb run.
    static std::string Roam(const std::string& output)
    {
        return BrimorTest::LinesStartingWith(output, {"Story node entered: ", "brimor: frame ", "FreeRoamWindow: ", "InteractUI: ", "Analytics boundary "});
    }

    int m_runs = 0;
};

TEST_F(HarbourQuayTest, SheWalksToTheMooringPostLooksAtItAndLeavesByTheGateTheSameWayEveryRun)
{
    const RunResult first = Run("44");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string roam = Roam(first.output);
    const std::string quay = roam.substr(roam.find("Story node entered: WalkDownToTheQuay"));
    // Placed by the stick's walk up the quay, the short step of W, then the walk through the gate.
    ExpectWalks(quay.substr(0, quay.find("Analytics")),
                "Story node entered: WalkDownToTheQuay\n"
                "walk starts\n"
                "FreeRoamWindow: hotspot MooringPost registered, label \"Mooring_Post\"\n"
                "FreeRoamWindow: verb menu of MooringPost: 0=\"Look\" 1=\"Read\"\n"
                "walk stops\n"
                // W picks the top verb and is the keyboard's forward key too: a short step first.
                "walk starts\n"
                "walk stops\n"
                "InteractUI: MooringPost runs \"Look\" (button 0)\n"
                // The ferryman's message comes in as the look starts.
                "FreeRoamWindow: new message notification from Ferryman\n"
                // The look hides the HUD while the camera turns to the post, then hands it back.
                "FreeRoamWindow: verb menu of MooringPost hidden\n"
                "FreeRoamWindow: hotspot MooringPost released\n"
                "FreeRoamWindow: hotspot MooringPost registered, label \"Mooring_Post\"\n"
                "FreeRoamWindow: verb menu of MooringPost: 0=\"Look\" 1=\"Read\"\n"
                "walk starts\n"
                "FreeRoamWindow: hotspot MooringPost released\n"
                "FreeRoamWindow: verb menu of MooringPost hidden\n"
                "Story node entered: OnToTheHarbour\n",
                {{0.00f, 0.10f, 0.00f}, {0.44f, 0.10f, 2.40f}, {0.44f, 0.10f, 2.40f}, {0.46f, 0.10f, 2.51f}, {0.46f, 0.10f, 2.51f}});
    EXPECT_NE(roam.find("i32_look 1"), std::string::npos) << "the look counts before the boundary\n" << roam;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;
    EXPECT_EQ(first.output.find("handed over to the main menu"), std::string::npos) << "the splash leaves the level be";

    const RunResult second = Run("44");
    EXPECT_EQ(Roam(second.output), roam);
}

TEST_F(HarbourQuayTest, ThePictureOfTheQuayShowsTheVerbMenuOverThePost)
{
    const std::string picture = m_folder + "/hud.png";
    const RunResult run = Run("30.6", "--ui-picture " + picture);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string roam = Roam(run.output);
    EXPECT_NE(roam.find("FreeRoamWindow: verb menu of MooringPost: 0=\"Look\""), std::string::npos) << roam;
    EXPECT_EQ(roam.find("runs \"Look\""), std::string::npos) << "the picture is taken before the pick\n" << roam;
    EXPECT_NE(run.output.find("brimor: ui picture " + picture + " written"), std::string::npos) << run.output;
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

TEST_F(HarbourQuayTest, AtTheBollardWPicksLookAndDPicksUseTheSameWayEveryRun)
{
    const RunResult first = Run("44", std::string(), "harbour-freeroam.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string roam = Roam(first.output);
    const std::string quay = roam.substr(roam.find("Story node entered: WalkDownToTheQuay"));
    const char* const milestones[] = {
        "FreeRoamWindow: hotspot Bollard registered, label \"Bollard\"\n",
        "FreeRoamWindow: verb menu of Bollard: 0=\"Look\" 1=\"Use\" 2=\"Jump The Fence\"\n",
        "InteractUI: Bollard runs \"Look\" (button 0)\n",
        "FreeRoamWindow: verb menu of Bollard: 0=\"Look\" 1=\"Use\" 2=\"Jump The Fence\"\n",
        "InteractUI: Bollard runs \"Use\" (button 1)\n",
    };
    size_t at = 0;
    for (const char* milestone : milestones)
    {
        at = quay.find(milestone, at);
        ASSERT_NE(at, std::string::npos) << milestone << quay;
        ++at;
    }
    EXPECT_EQ(quay.find("MooringPost"), std::string::npos) << "the walk keeps clear of the post\n" << quay;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;
    const RunResult second = Run("44", std::string(), "harbour-freeroam.txt");
    EXPECT_EQ(Roam(second.output), roam);
}

TEST_F(HarbourQuayTest, HeldOnTheRightArrowTheTelescopeFindsTheLighthouseAndTheQuayComesBackTheSameWayEveryRun)
{
    const RunResult first = Run("50", std::string(), "harbour-telescope.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto telescopeLines = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"Story node entered: ", "FreeRoamWindow: ", "InteractUI: ", "OverlayCookie: ", "Telescope",
                                                      "brimor: input frame 1", "brimor: frame "});
    };
    const std::string lines = telescopeLines(first.output);
    const std::string quay = lines.substr(lines.find("Story node entered: WalkDownToTheQuay"));
    // The lens rests at 60 and the arrow turns it 4 degrees a second: 45 after 3.75 s held, then 2 s on
    // the lighthouse inside the 5-degree range.
    ExpectWalks(quay.substr(0, quay.find("FreeRoamWindow: hotspot Telescope released", quay.find("TelescopeFound\n"))),
              "Story node entered: WalkDownToTheQuay\n"
              "walk starts\n"
              "FreeRoamWindow: hotspot Telescope registered, label \"Telescope\"\n"
              "FreeRoamWindow: verb menu of Telescope: 0=\"Use\"\n"
              "walk stops\n"
              // W picks the one verb and is the forward key too: a short step first.
              "walk starts\n"
              "walk stops\n"
              "InteractUI: Telescope runs \"Use\" (button 0)\n"
              "FreeRoamWindow: hotspot Telescope released\n"
              "Story node entered: LookThroughTheTelescope\n"
              "OverlayCookie: mask kE4Binoculars shows\n"
              "brimor: input frame 1020: touch 1 began 1700 540\n"
              "TelescopePuzzle: found at lens angle 36.9, on to TelescopeFound\n"
              "OverlayCookie: the mask goes\n"
              "Story node entered: TelescopeFound\n"
              "Story node entered: WalkDownToTheQuay\n"
              "FreeRoamWindow: hotspot Telescope registered, label \"Telescope\"\n"
              "FreeRoamWindow: verb menu of Telescope: 0=\"Use\"\n"
              "brimor: input frame 1320: touch 1 ended\n",
                {{0.00f, 0.10f, 0.00f}, {1.15f, 0.10f, -0.58f}, {1.15f, 0.10f, -0.58f}, {1.27f, 0.10f, -0.60f}});
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;
    const RunResult second = Run("50", std::string(), "harbour-telescope.txt");
    EXPECT_EQ(telescopeLines(second.output), lines);
}

// The quay's end brings the menu back in, whose servers notice comes up over the episode list: one
// answer closes it (at 44 s no popup is drawn and the episode list is the screen under it, as it was),
// and nothing else takes that answer. Escape in the Return's place does not also close the list (the
// main menu would show), an arrow key pressed first does not move the list under the notice, and a tap
// on the notice's "Okay" answers it without reaching the episode card beneath. Rows of the picture
// count from its bottom.
TEST_F(HarbourQuayTest, OneAnswerClosesTheServersNoticeOverTheEpisodeListAndNothingUnderItTakesIt)
{
    struct Answer
    {
        const char* name;
        const char* lines;
        const char* press;
    };
    const Answer answers[] = {
        {"Return", "42s key press Return\n42.1s key release Return\n", "brimor: input frame 1260: key press Return\n"},
        {"Escape", "42s key press Escape\n42.1s key release Escape\n", "brimor: input frame 1260: key press Escape\n"},
        // A move on the list first: the list stays where it was, and the Return that follows answers.
        {"RightArrow, then Return", "42s key press RightArrow\n42.1s key release RightArrow\n42.5s key press Return\n42.6s key release Return\n",
         "brimor: input frame 1260: key press RightArrow\n"},
        // The notice's button, where the picture draws it: the middle of the screen, a little below.
        {"a tap on Okay", "42s touch 0 began 960 439\n42.1s touch 0 ended\n", "brimor: input frame 1260: touch 0 began 960 439\n"},
        // The pad's select (its bottom face button); its other face buttons first reach nothing under
        // the notice (the left one is the list's choices entry, the right one its back).
        {"the pad's select", "42s key press JoystickButton0\n42.1s key release JoystickButton0\n", "brimor: input frame 1260: key press JoystickButton0\n"},
        {"the pad's other face buttons, then its select",
         "42s key press JoystickButton2\n42.1s key release JoystickButton2\n42.2s key press JoystickButton1\n42.3s key release JoystickButton1\n"
         "42.4s key press JoystickButton3\n42.5s key release JoystickButton3\n42.6s key press JoystickButton0\n42.7s key release JoystickButton0\n",
         "brimor: input frame 1260: key press JoystickButton2\n"},
    };
    std::string road;
    {
        std::ifstream file(BrimorTest::RoadScript("harbour-quay.txt"));
        road.assign(std::istreambuf_iterator<char>(file), {});
    }
    ASSERT_FALSE(road.empty());
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        const std::string script = m_folder + "/quay-answer.txt";
        {
            std::ofstream file(script, std::ios::binary);
            // A pad connected from the first frame, for the answers given with it.
            file << "1 pad connect \"Sample Pad\"\n" << road << answer.lines;
            ASSERT_TRUE(file.good());
        }
        const std::string picture = m_folder + "/answered.png";
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const RunResult run = BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand("44", persistent, script) + " --ui-picture " + picture + " 2>&1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string menu = BrimorTest::LinesFrom(
            BrimorTest::LinesStartingWith(run.output, {"CUIManager: popup", "SceneSelectionWindow:", "MainMenuWindow:", "ModalPopup:", "EpisodeSelectUI:",
                                                       "MobileContentManager:", "brimor: input frame"}),
            "CUIManager: popup");
        ASSERT_NE(menu.find("CUIManager: popup \"Title\" \"The Lanternfold servers cannot be reached right now.\"\nSceneSelectionWindow: the episode list\n"),
                  std::string::npos)
            << menu;
        // After the answer: the notice's answer, then the list that takes the input again re-selects its card.
        const size_t pressed = menu.find(answer.press);
        ASSERT_NE(pressed, std::string::npos) << menu;
        const std::string after = menu.substr(pressed + std::string(answer.press).size());
        EXPECT_EQ(BrimorTest::LinesStartingWith(after, {"ModalPopup:", "SceneSelectionWindow:", "MainMenuWindow:", "EpisodeSelectUI:", "MobileContentManager:"}),
                  "ModalPopup: answered with button 1\nEpisodeSelectUI: E1 offers Install\n")
            << menu;

        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picture, bytes));
        QuorvEngine::Texture2D shot;
        ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(shot, bytes, "answered.png"));
        ASSERT_EQ(shot.width, 1920);
        ASSERT_EQ(shot.height, 1080);
        const auto count = [&shot](int32_t left, int32_t right, int32_t bottom, int32_t top, auto wanted) {
            int32_t n = 0;
            for (int32_t y = bottom; y < top; ++y)
                for (int32_t x = left; x < right; ++x)
                    n += wanted(shot.GetPixel(x, y)) ? 1 : 0;
            return n;
        };
        const auto popupFill = [](const QuorvEngine::Color& pixel) {
            return std::abs(pixel.r - 0.012f) < 0.01f && std::abs(pixel.g - 0.024f) < 0.01f && std::abs(pixel.b - 0.047f) < 0.01f;
        };
        const auto letter = [](const QuorvEngine::Color& pixel) { return std::max({pixel.r, pixel.g, pixel.b}) > 0.6f; };
        // The notice's dark box, clear of its texts, is not drawn.
        EXPECT_LT(count(585, 650, 360, 720, popupFill), 100) << "the notice is still drawn";
        // The episode list's title at the top, and none of the main menu's "Save Slot 1" at the top right.
        EXPECT_GT(count(780, 1140, 960, 1010, letter), 1000) << "the episode list's title is not written";
        EXPECT_EQ(count(1590, 1770, 1000, 1040, letter), 0) << "the main menu shows";
    }
}

}  // namespace
