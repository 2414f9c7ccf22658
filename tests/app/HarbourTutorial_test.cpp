// The sample's quay tutorial played by scripted input: the controls tutorial's chain, the fence, and
// the objective reminder asked for and left from the touch HUD.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourTutorialTest : public BrimorTest::BrimorRunTest
{
protected:
    using RunResult = BrimorTest::RunResult;

    RunResult Run()
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        return BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand("50", persistent, BrimorTest::RoadScript("harbour-tutorial.txt")) + " 2>&1");
    }

    int m_runs = 0;
};

TEST_F(HarbourTutorialTest, TheChainRunsCameraWalkInteractRunCloseAndTheReminderLocksAndReleasesTheSameWayEveryRun)
{
    const RunResult first = Run();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string chain = BrimorTest::LinesStartingWith(
        first.output, {"TutorialWindow: ", "TutorialTrigger: ", "InteractUI: ", "ObjectiveReminder: ", "MobileHUDWindow: side", "MobileHUDWindow: objective"});
    // The reminder's card is drawn when the reminder starts (no objective yet), when the quay sets its
    // objective, and again as the reminder is entered.
    EXPECT_EQ(chain,
              "ObjectiveReminder: objective \"\" rendered\n"
              "ObjectiveReminder: objective \"Find a way onto the ferry\" rendered\n"
              "TutorialWindow: tutorial 1 kWalk done (\"Tap anywhere to move\", 0 ms), next kCamera\n"
              "TutorialWindow: tutorial 2 kCamera done (\"Swipe to look around\", 799 ms), next kWalk\n"
              "TutorialWindow: tutorial 3 kWalk done (\"Tap anywhere to move\", 1166 ms), next kInteract\n"
              "TutorialTrigger: interact area reached\n"
              "InteractUI: Bollard runs \"Jump The Fence\" (button 2)\n"
              "TutorialWindow: tutorial 4 kInteract done (\"Look at an object and tap on the name of an action to interact with it.\", 7033 ms), "
              "next kRun\n"
              "TutorialWindow: tutorial 5 kRun done (\"Double tap to move quickly\", 2866 ms), next kCloseWindow\n"
              "TutorialWindow: closed\n"
              "MobileHUDWindow: side bar expanded\n"
              "MobileHUDWindow: objective reminder asked for\n"
              "MobileHUDWindow: side bar retracted\n"
              "ObjectiveReminder: entering\n"
              "ObjectiveReminder: objective \"Find a way onto the ferry\" rendered\n"
              "ObjectiveReminder: camera locked to the shoulder\n"
              "MobileHUDWindow: objective reminder left by its exit button\n"
              "ObjectiveReminder: leaving\n"
              "ObjectiveReminder: camera released\n");
    // Each message as built: the touch text of the interact lesson, then the keys' one after S.
    const std::string messages = BrimorTest::LinesStartingWith(first.output, {"TutorialUI: "});
    EXPECT_NE(messages.find("TutorialUI: kInteract message \"Look at the bollard and tap the name of an action to jump the fence\"\n"
                            "TutorialUI: kInteract message \"Walk up to the fence, hold [MOUSEL] and press [S] to jump it\"\n"),
              std::string::npos)
        << messages;

    const RunResult second = Run();
    ASSERT_EQ(second.exitCode, 0);
    const auto story = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"Tutorial", "ObjectiveReminder: ", "MobileHUDWindow: ", "InteractUI: ", "FreeRoamWindow: ",
                                                      "Story node entered: ", "brimor: frame "});
    };
    EXPECT_EQ(story(first.output), story(second.output));
    EXPECT_EQ(first.output.find("Error"), std::string::npos);
    EXPECT_EQ(first.output.find("error"), std::string::npos);
}

}  // namespace
