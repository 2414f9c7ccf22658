// The sample's dresser and crate played by scripted input: the pointer turns the dresser's view along
// the row of outfits, a pick changes clothes; the bonus coat opens its variant choice, whose answer
// changes into that variant; the crate's lock takes a wrong code, then the right one, and a lock backed
// out of unsolved lets her go and opens again from the crate's verb.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourDresserAndCrateTest : public BrimorTest::BrimorRunTest
{
protected:
    using RunResult = BrimorTest::RunResult;

    RunResult Run(const std::string& seconds, const std::string& script)
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        return BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand(seconds, persistent, BrimorTest::RoadScript(script)) + " 2>&1");
    }

    // What the wardrobe shows, from the dresser's node on: the nodes, the camera taking the view, the
    // window's lines (the label's screen points left out: the picture test checks those), the answer.
    static std::string Wardrobe(const std::string& output)
    {
        const std::string lines = BrimorTest::LinesStartingWith(
            output, {"Story node entered: ", "Story camera DresserCamera", "CustomizationWindow: ", "DialogWindow: picked"});
        const std::string shown = BrimorTest::LinesFrom(lines, "Story node entered: ChangeAtTheDresser");
        std::string kept;
        for (size_t at = 0; at < shown.size();)
        {
            const size_t end = shown.find('\n', at) + 1;
            const std::string line = shown.substr(at, end - at);
            if (line.find("the label points at") == std::string::npos)
                kept += line;
            at = end;
        }
        return kept;
    }

    int m_runs = 0;
};

TEST_F(HarbourDresserAndCrateTest, ThePointerTurnsTheViewToTheOverallsAndSPicksThemTheSameWayEveryRun)
{
    const RunResult first = Run("41", "harbour-wardrobe.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string wardrobe = Wardrobe(first.output);
    EXPECT_EQ(wardrobe,
              "Story node entered: ChangeAtTheDresser\n"
              "CustomizationWindow: 3 items along the dresser: OUTFIT_BONUS, OUTFIT_RAINCOAT, OUTFIT_OVERALLS\n"
              "Story camera DresserCamera takes the main view\n"
              // The dresser's view starts between the raincoat and the overalls, nearer the raincoat.
              "CustomizationWindow: highlights item 1, \"OUTFIT_RAINCOAT\"\n"
              // The pointer's slide to the right turns it to the overalls.
              "CustomizationWindow: highlights item 2, \"OUTFIT_OVERALLS\"\n"
              "CustomizationWindow: selects \"OUTFIT_OVERALLS\", a change of clothes\n"
              "Story node entered: ChangeIntoTheOutfit\n"
              "CustomizationWindow: quenna_outfit = 1\n"
              "Story node entered: LookInTheMirror\n"
              "Story node entered: LookInTheMirror\n"
              "Story node entered: LookInTheMirror\n"
              "Story node entered: LookInTheMirror\n"
              "CustomizationWindow: done\n"
              "Story node entered: LeaveTheDresser\n"
              "Story node entered: WalkDownToTheQuay\n")
        << first.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;

    const RunResult second = Run("41", "harbour-wardrobe.txt");
    EXPECT_EQ(Wardrobe(second.output), wardrobe);
}

TEST_F(HarbourDresserAndCrateTest, TurnedToTheBonusCoatItsVariantChoiceIsAnsweredAndWornTheSameWayEveryRun)
{
    const RunResult first = Run("48", "harbour-wardrobe-bonus.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string wardrobe = Wardrobe(first.output);
    const std::string mirror = "Story node entered: LookInTheMirror\n";
    EXPECT_EQ(wardrobe,
              "Story node entered: ChangeAtTheDresser\n"
              "CustomizationWindow: 3 items along the dresser: OUTFIT_BONUS, OUTFIT_RAINCOAT, OUTFIT_OVERALLS\n"
              "Story camera DresserCamera takes the main view\n"
              "CustomizationWindow: highlights item 1, \"OUTFIT_RAINCOAT\"\n"
              // Four slides to the left turn the view past the raincoat to the row's left end.
              "CustomizationWindow: highlights item 0, \"OUTFIT_BONUS\"\n"
              "CustomizationWindow: the bonus item opens its variant choice PickTheBonusCoat\n"
              "Story node entered: PickTheBonusCoat\n"
              "DialogWindow: picked slot 1 key \"CUSTOMIZE_VARIANT_JACKET\"\n"
              // The answer comes back to the dresser, which changes into the chosen variant.
              "Story node entered: ChangeAtTheDresser\n"
              "CustomizationWindow: variant 1 chosen, outfit 2\n"
              "Story node entered: ChangeIntoTheOutfit\n"
              "CustomizationWindow: quenna_outfit = 2\n" +
                  mirror + mirror + mirror + mirror + mirror + mirror +
                  "CustomizationWindow: done\n"
                  "Story node entered: LeaveTheDresser\n"
                  "Story node entered: WalkDownToTheQuay\n")
        << first.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;

    const RunResult second = Run("48", "harbour-wardrobe-bonus.txt");
    EXPECT_EQ(Wardrobe(second.output), wardrobe);
}

TEST_F(HarbourDresserAndCrateTest, TheCratesLockTakesAWrongCodeThenOpensAndStaysShutToTheWalkBackTheSameWayEveryRun)
{
    const RunResult first = Run("50", "harbour-lock.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto lockLines = [](const std::string& output) {
        return BrimorTest::LinesFrom(BrimorTest::LinesStartingWith(output, {"Story node entered: ", "LockWindow: "}),
                                     "Story node entered: CrateLock");
    };
    const std::string lock = lockLines(first.output);
    // Free roam comes back with Quenna still at the crate: the opened lock does not take her in again.
    EXPECT_EQ(lock,
              "Story node entered: CrateLock\n"
              "LockWindow: locked, 3 wheels for a 3-digit code\n"
              "LockWindow: attempt 1-0-0 is wrong\n"
              "LockWindow: attempt 3-1-4 opens the lock\n"
              "LockWindow: solved, the story goes on\n"
              "Story node entered: WalkDownToTheQuay\n")
        << first.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;

    const RunResult second = Run("50", "harbour-lock.txt");
    EXPECT_EQ(lockLines(second.output), lock);
}

TEST_F(HarbourDresserAndCrateTest, BackingOutOfTheLockUnsolvedLeavesHerFreeAndTheCratesVerbOpensItAgainTheSameWayEveryRun)
{
    const RunResult first = Run("56", "harbour-lock-back.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto crateLines = [](const std::string& output) {
        return BrimorTest::LinesFrom(
            BrimorTest::LinesStartingWith(
                output, {"Story node entered: ", "LockWindow: ", "FreeRoamWindow: verb menu of HarbourCrate", "InteractUI: "}),
            "Story node entered: CrateLock");
    };
    const std::string crate = crateLines(first.output);
    const std::string menu = "FreeRoamWindow: verb menu of HarbourCrate: 0=\"Open\"\n";
    const std::string hidden = "FreeRoamWindow: verb menu of HarbourCrate hidden\n";
    EXPECT_EQ(crate,
              // Walking up to the crate opens the lock by itself the first time; Escape backs out.
              "Story node entered: CrateLock\n"
              "LockWindow: locked, 3 wheels for a 3-digit code\n"
              "LockWindow: closed, the story goes on\n"
              // Free roam comes back with her still at the crate: the lock stays shut, the crate offers
              // its verb instead, and keeps offering it while she steps away and walks back.
              "Story node entered: WalkDownToTheQuay\n" +
                  menu + hidden + menu + hidden + menu +
                  // W picks the verb: the lock opens again, still locked, and takes the right code.
                  "InteractUI: HarbourCrate runs \"Open\" (button 0)\n"
                  "Story node entered: CrateLock\n" +
                  hidden +
                  "LockWindow: locked, 3 wheels for a 3-digit code\n"
                  "LockWindow: attempt 3-1-4 opens the lock\n"
                  "LockWindow: solved, the story goes on\n"
                  "Story node entered: WalkDownToTheQuay\n")
        << first.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(first.output, {"Error", "error"}), "") << first.output;

    const RunResult second = Run("56", "harbour-lock-back.txt");
    EXPECT_EQ(crateLines(second.output), crate);
}

}  // namespace
