// The main menu's "Quit the game?" confirmed: the game quits there, and the headless run ends at that
// frame, cleanly, and says so, instead of running on to the end of the frames it was given.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileSystem.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "support/BuildPaths.h"

namespace {

class BrimorMainMenuQuitRoadTest : public BrimorTest::BrimorRunTest
{
};

TEST_F(BrimorMainMenuQuitRoadTest, ConfirmingTheQuitEndsTheRunThere)
{
    struct Answer
    {
        const char* name;
        // Replaces the road's Return on the popup at 19 s.
        const char* lines;
        // The frame the quit takes effect in: a key's press, a tap's release.
        const char* quit;
    };
    const Answer answers[] = {
        {"Return on Confirm", "19s   key press Return\n19.1s key release Return\n", "570"},
        {"KeypadEnter on Confirm", "19s   key press KeypadEnter\n19.1s key release KeypadEnter\n", "570"},
        // Where the popup draws its Confirm: the middle of the screen, a little below.
        {"a tap on Confirm", "19s   touch 0 began 960 439\n19.1s touch 0 ended\n", "573"},
    };
    std::string road;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(BrimorTest::RoadScript("main-menu-quit.txt"), road));
    const size_t confirm = road.find("19s   key press Return");
    ASSERT_NE(confirm, std::string::npos);
    road.erase(confirm);
    int runs = 0;
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        const std::string script = m_folder + "/quit.txt";
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(script, road + answer.lines));
        const BrimorTest::RunResult run = BrimorTest::RunCommand(
            BrimorTest::BrimorExecutable() + " --seconds 24 --log --network-reachability lan --content " + BRIMOR_BINARY_DIR + "/content --persistent " +
            m_folder + "/persistent" + std::to_string(runs++) + " --input " + script + " 2>&1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const size_t asked = run.output.find("CUIManager: popup \"Quit?\" \"Quit the game?\"");
        ASSERT_NE(asked, std::string::npos) << run.output;
        const size_t answered = run.output.find("ModalPopup: answered with button 1", asked);
        ASSERT_NE(answered, std::string::npos) << run.output;
        // The answer at 19 s is frame 570 of the 720 asked for; the run ends with the frame the quit
        // takes effect in, and no frame after it is played.
        const std::string frame = answer.quit;
        const size_t quit = run.output.find("brimor: the game quit at frame " + frame + " of 720\n", answered);
        ASSERT_NE(quit, std::string::npos) << run.output;
        EXPECT_NE(run.output.find("brimor: clean exit after " + frame + " frames\n", quit), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("brimor: input frame", quit), std::string::npos) << "frames ran on after the quit\n" << run.output;
    }
}

// The terms popup over the title takes a tap on it alone: taps on its text and on a bare part of its
// panel do nothing, and the title under it neither passes nor answers with its click; once the popup
// is accepted, the title is passed by the pad as on the road.
TEST_F(BrimorMainMenuQuitRoadTest, ATapOnThePopupOverTheTitleReachesOnlyThePopup)
{
    std::string road;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(BrimorTest::RoadScript("main-menu-answers.txt"), road));
    const size_t ticks = road.find("13s   touch 0 began 1241 596");
    ASSERT_NE(ticks, std::string::npos);
    // The terms' text, then the panel's bare lower left, while the popup stands over the title.
    road.insert(ticks, "12s   touch 0 began 960 678\n12.1s touch 0 ended\n12.5s touch 0 began 510 329\n12.6s touch 0 ended\n");
    const std::string script = m_folder + "/popup-taps.txt";
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(script, road));
    const BrimorTest::RunResult run =
        BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " --seconds 25 --log --network-reachability lan --content " + BRIMOR_BINARY_DIR +
                               "/content --persistent " + m_folder + "/persistent --input " + script + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // From the popup's first tap to its accept button's: nothing but the taps themselves and the ticks.
    const size_t first = run.output.find("brimor: input frame 360: touch 0 began 960 678\n");
    ASSERT_NE(first, std::string::npos) << run.output;
    const size_t accept = run.output.find("brimor: input frame 420: touch 0 began 960 329\n", first);
    ASSERT_NE(accept, std::string::npos) << run.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(run.output.substr(first, accept - first), {"brimor: voice", "MainMenuUI:", "CUIManager:", "GameStateManager"}), "")
        << run.output;
    EXPECT_NE(run.output.find("CUIManager: popup \"Title\" \"The Lanternfold servers cannot be reached right now.\"", accept), std::string::npos)
        << run.output;
}

// The main menu's servers notice and its quit question answered the ways a player has: the road
// passes the title and answers the notice with the pad's select, with the pad's other face buttons
// pressed under the notice first, cancels the question with Escape and with the pad's back, and quits
// with the pad's select. Every other answer of the notice or of the question, put in the road's place,
// leaves the same screens behind: one answer, given by the button its input names, and nothing under
// the popup taking the press. A tap or a click anywhere on the title passes it as the pad's select does.
TEST_F(BrimorMainMenuQuitRoadTest, TheNoticeAndTheQuestionAnswerEveryInputTheirButtonsName)
{
    struct Variant
    {
        const char* name;
        // The road's lines replaced, and what replaces them.
        const char* lines;
        const char* instead;
    };
    const char* const titlePass = "15s   key press JoystickButton0\n15.1s key release JoystickButton0\n";
    const char* const noticeAnswer = "17s   key press JoystickButton0\n17.1s key release JoystickButton0\n";
    const char* const firstCancel = "19s   key press Escape\n19.1s key release Escape\n";
    const Variant variants[] = {
        {"the road as it is", noticeAnswer, noticeAnswer},
        // The title is passed by a tap or a click anywhere, not only on its prompt: here the top left.
        {"a tap on the title", titlePass, "15s   touch 0 began 200 900\n15.1s touch 0 ended\n"},
        {"a tap on the title's prompt", titlePass, "15s   touch 0 began 960 849\n15.1s touch 0 ended\n"},
        {"a click on the title", titlePass, "14.9s mouse move 1700 150\n15s   mouse press 0\n15.1s mouse release 0\n"},
        {"Return on the notice", noticeAnswer, "17s   key press Return\n17.1s key release Return\n"},
        {"KeypadEnter on the notice", noticeAnswer, "17s   key press KeypadEnter\n17.1s key release KeypadEnter\n"},
        {"Escape on the notice", noticeAnswer, "17s   key press Escape\n17.1s key release Escape\n"},
        // Where the popup draws its one button: the middle of the screen, a little below.
        {"a tap on Okay", noticeAnswer, "17s   touch 0 began 960 439\n17.1s touch 0 ended\n"},
        {"Backspace on the question", firstCancel, "19s   key press Backspace\n19.1s key release Backspace\n"},
        {"the pad's back on the question", firstCancel, "19s   key press JoystickButton1\n19.1s key release JoystickButton1\n"},
    };
    std::string road;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(BrimorTest::RoadScript("main-menu-answers.txt"), road));
    const std::string expected = "CUIManager: popup \"Title\" \"The Lanternfold servers cannot be reached right now.\"\n"
                                 "ModalPopup: answered with button 1\n"
                                 "CUIManager: popup \"Quit?\" \"Quit the game?\"\n"
                                 "ModalPopup: answered with button 2\n"
                                 "CUIManager: popup \"Quit?\" \"Quit the game?\"\n"
                                 "ModalPopup: answered with button 2\n"
                                 "CUIManager: popup \"Quit?\" \"Quit the game?\"\n"
                                 "ModalPopup: answered with button 1\n"
                                 "brimor: the game quit at frame 690 of 750\n";
    int runs = 0;
    for (const Variant& variant : variants)
    {
        SCOPED_TRACE(variant.name);
        std::string played = road;
        const size_t at = played.find(variant.lines);
        ASSERT_NE(at, std::string::npos);
        played.replace(at, std::string(variant.lines).size(), variant.instead);
        const std::string script = m_folder + "/answers.txt";
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(script, played));
        const BrimorTest::RunResult run = BrimorTest::RunCommand(
            BrimorTest::BrimorExecutable() + " --seconds 25 --log --network-reachability lan --content " + BRIMOR_BINARY_DIR + "/content --persistent " +
            m_folder + "/answers" + std::to_string(runs++) + " --input " + script + " 2>&1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // From the title on: the popups, their answers and any screen or menu that took a press.
        const std::string screens = BrimorTest::LinesFrom(
            BrimorTest::LinesStartingWith(run.output, {"MainMenuWindow: the title", "CUIManager:", "ModalPopup:", "MainMenuUI:", "SceneSelectionWindow:",
                                                       "EpisodeSelectUI:", "ExtrasWindow:", "SettingsWindow:", "ChoicesWindow", "brimor: the game quit"}),
            "CUIManager: popup \"Title\"");
        EXPECT_EQ(screens, expected) << run.output;
    }
}

}  // namespace
