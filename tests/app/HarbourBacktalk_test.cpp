// The sample's backtalk against the dockhand, won and lost by scripted input, as scripts/play runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourBacktalkTest : public BrimorTest::BrimorRunTest
{
protected:
    // The whole output of a run of the script; the exit status must be 0.
    std::string Run(const std::string& script, const std::string& language = "en_GB.UTF-8", int seconds = 36)
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run = BrimorTest::RunCommand("LC_ALL= LC_MESSAGES= LANG=" + language + " " +
                                                                 BrimorTest::HarbourRoadCommand(std::to_string(seconds), persistent, BrimorTest::RoadScript(script)) +
                                                                 " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }

    static std::string Story(const std::string& output)
    {
        return BrimorTest::LinesStartingWith(output, {"Story node entered: ", "Backtalk: ", "DialogWindow: option slot", "DialogWindow: picked", "BTTutorialWindow: step"});
    }

    int m_runs = 0;
};

TEST_F(HarbourBacktalkTest, TheTutorialTeachesEveryStepOnThreeComebacksThatWinTheArgumentAndTheDockhandStepsAsideEveryRun)
{
    const std::string output = Run("harbour-backtalk.txt");
    const std::string first = Story(output);
    const size_t start = first.find("Story node entered: AskPellAboutTheFerry\n");
    ASSERT_NE(start, std::string::npos) << first;
    EXPECT_EQ(first.substr(start),
              "Story node entered: AskPellAboutTheFerry\n"
              "Story node entered: FaceTheDockhand\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_OPENING\" text \"Talk your way past him.\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_OPENING\" text \"Talk your way past him.\"\n"
              // The opening holds the tutorial's start value: the pick waits, paused, until continue.
              "BTTutorialWindow: step kStarted\n"
              "BTTutorialWindow: step kStarted done\n"
              "DialogWindow: picked slot 0 key \"E1_S01_A_BT_OPENING\"\n"
              "Story node entered: ArgueWithTheDockhand\n"
              "Backtalk: challenge against \"Dockhand\" starts, version 3, 3 of 5 points\n"
              "Story node entered: DockhandBlocksTheRamp\n"
              // What backtalk is, before the dockhand says a word: no voice to wait for.
              "BTTutorialWindow: step kDescription\n"
              "BTTutorialWindow: step kDescription done\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_TICKET\" text \"I have a ticket. You [*]wait[/*].\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_PLEASE\" text \"Please? It's cold.\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_WAIT\" text \"The ferry won't [*]wait[/*].\"\n"
              // Listening for the marked word, then, still paused, the comeback: the pick moves the
              // graph on to the answer node before the challenge scores it.
              "BTTutorialWindow: step kBedtime\n"
              "BTTutorialWindow: step kBedtime done\n"
              "BTTutorialWindow: step kBedtimeChoices\n"
              "BTTutorialWindow: step kBedtimeChoices done\n"
              "Story node entered: AnswerTheDockhandOnce\n"
              "Backtalk: pick \"E1_S01_A_BT_TICKET\" wins a point: 1 won, 0 lost at 2.00 s\n"
              "Story node entered: DockhandDoublesDown\n"
              // Two of the comebacks turn the dockhand's marked word back on him.
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_TEMPER\" text \"Move, or I move you.\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_BOSS\" text \"Shall I ask the harbourmaster about his [*]net[/*]?\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_NET\" text \"I'll slip out of your [*]net[/*].\"\n"
              // Listening again, paused; then the comebacks under the slow timer, not paused, so the
              // graph reaches the answer node on its own before the pick.
              "BTTutorialWindow: step kCute\n"
              "BTTutorialWindow: step kCute done\n"
              "BTTutorialWindow: step kCuteChoices\n"
              "Story node entered: AnswerTheDockhandTwice\n"
              "BTTutorialWindow: step kCuteChoices done\n"
              "Backtalk: pick \"E1_S01_A_BT_NET\" wins a point: 2 won, 0 lost at 5.40 s\n"
              "Story node entered: DockhandPlaysHisLastCard\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_MOON\" text \"Tides answer to the [*]moon[/*].\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_SHRUG\" text \"Fine. I'll swim.\"\n"
              // The harder match, picked before the dockhand is done: it cuts him short, is scored
              // once, not again when its node is entered, and wins the argument. The step ends on
              // the pick and once more when the challenge stops running, which closes the window.
              "BTTutorialWindow: step kPlayground\n"
              "BTTutorialWindow: step kPlayground done\n"
              "Backtalk: pick \"E1_S01_A_BT_MOON\" wins a point: 3 won, 0 lost at 6.50 s\n"
              "Backtalk: challenge against \"Dockhand\" won at 6.50 s with 3 won and 0 lost\n"
              "Backtalk: pick \"E1_S01_A_BT_MOON\" cuts \"Dockhand\" short at 6.50 s\n"
              "Story node entered: AnswerTheDockhandLast\n"
              "BTTutorialWindow: step kPlayground done\n"
              "Story node entered: DockhandArgumentEnds\n"
              "Story node entered: DockhandSucceedStepsAside\n"
              "Story node entered: GlimpseOfTheFerry\n"
              "Story node entered: WalkDownToTheQuay\n");
    EXPECT_EQ(output.find("Backtalk UI does not handle"), std::string::npos) << output;
    // The harbour choice is a major one: its indicator goes up once with its text, in this scene.
    const std::string notice = "ConsequenceWindow: major choice indicator up with its text\n";
    ASSERT_NE(output.find(notice), std::string::npos) << output;
    EXPECT_EQ(output.find(notice, output.find(notice) + 1), std::string::npos) << output;
    EXPECT_NE(output.find("ConsequenceWindow: major choice made"), std::string::npos) << output;
    EXPECT_EQ(Story(Run("harbour-backtalk.txt")), first);
}

TEST_F(HarbourBacktalkTest, UnansweredTheArgumentLosesAPointEveryFiveAndAHalfSecondsAndFails)
{
    const std::string first = Story(Run("harbour-backtalk-lose.txt"));
    const size_t start = first.find("Story node entered: DockhandBlocksTheRamp\n");
    ASSERT_NE(start, std::string::npos) << first;
    EXPECT_EQ(first.substr(start),
              "Story node entered: DockhandBlocksTheRamp\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_TICKET\" text \"I have a ticket. You [*]wait[/*].\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_PLEASE\" text \"Please? It's cold.\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_WAIT\" text \"The ferry won't [*]wait[/*].\"\n"
              "Story node entered: AnswerTheDockhandOnce\n"
              "Backtalk: too slow: a point is lost at 5.63 s, 1 lost\n"
              "Backtalk: too slow: a point is lost at 11.13 s, 2 lost\n"
              "Backtalk: too slow: a point is lost at 16.63 s, 3 lost\n"
              "Backtalk: challenge against \"Dockhand\" lost at 16.63 s with 0 won and 3 lost\n"
              "Story node entered: DockhandArgumentEnds\n"
              // Waving Pell off skipped the lesson, and with it the lesson's word on losing.
              "Story node entered: DockhandFailWavesYouOff\n"
              "Story node entered: GlimpseOfTheFerry\n"
              "Story node entered: WalkDownToTheQuay\n");
    EXPECT_EQ(Story(Run("harbour-backtalk-lose.txt")), first);

    const std::string german = Story(Run("harbour-backtalk-lose.txt", "de_DE.UTF-8"));
    EXPECT_NE(german.find("key \"E1_S01_A_BT_TICKET\" text \"Ich habe ein Ticket. Sie [*]warten[/*].\""), std::string::npos) << german;
    EXPECT_NE(german.find("key \"E1_S01_A_BT_PLEASE\" text \"Bitte? Es ist kalt.\""), std::string::npos) << german;
}

TEST_F(HarbourBacktalkTest, LostOnTheLessonsRoadTheTutorialExplainsTheLossPausedUntilContinue)
{
    const std::string output = Run("harbour-backtalk-lesson-lose.txt", "en_GB.UTF-8", 54);
    const std::string first = Story(output);
    const size_t start = first.find("Story node entered: DockhandBlocksTheRamp\n");
    ASSERT_NE(start, std::string::npos) << first;
    EXPECT_EQ(first.substr(start),
              "Story node entered: DockhandBlocksTheRamp\n"
              "BTTutorialWindow: step kDescription\n"
              "BTTutorialWindow: step kDescription done\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_TICKET\" text \"I have a ticket. You [*]wait[/*].\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_PLEASE\" text \"Please? It's cold.\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_WAIT\" text \"The ferry won't [*]wait[/*].\"\n"
              "BTTutorialWindow: step kBedtime\n"
              "BTTutorialWindow: step kBedtime done\n"
              "BTTutorialWindow: step kBedtimeChoices\n"
              "BTTutorialWindow: step kBedtimeChoices done\n"
              "Story node entered: AnswerTheDockhandOnce\n"
              "Backtalk: pick \"E1_S01_A_BT_PLEASE\" loses a point: 0 won, 1 lost at 2.00 s\n"
              "Story node entered: DockhandDoublesDown\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_TEMPER\" text \"Move, or I move you.\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_BOSS\" text \"Shall I ask the harbourmaster about his [*]net[/*]?\"\n"
              "DialogWindow: option slot 0 key \"E1_S01_A_BT_NET\" text \"I'll slip out of your [*]net[/*].\"\n"
              "BTTutorialWindow: step kCute\n"
              "BTTutorialWindow: step kCute done\n"
              "BTTutorialWindow: step kCuteChoices\n"
              "Story node entered: AnswerTheDockhandTwice\n"
              "BTTutorialWindow: step kCuteChoices done\n"
              "Backtalk: pick \"E1_S01_A_BT_TEMPER\" loses a point: 0 won, 2 lost at 5.40 s\n"
              "Story node entered: DockhandPlaysHisLastCard\n"
              "DialogWindow: option slot 3 key \"E1_S01_A_BT_MOON\" text \"Tides answer to the [*]moon[/*].\"\n"
              "DialogWindow: option slot 1 key \"E1_S01_A_BT_SHRUG\" text \"Fine. I'll swim.\"\n"
              // Unanswered under the lesson's slow timer: the point goes 20.5 s after the comebacks
              // showed (0.5 s of grace, then 20 s rather than the challenge's 5), which loses the
              // argument; the stopped challenge ends the step.
              "BTTutorialWindow: step kPlayground\n"
              "Story node entered: AnswerTheDockhandLast\n"
              "Backtalk: too slow: a point is lost at 25.97 s, 3 lost\n"
              "Backtalk: challenge against \"Dockhand\" lost at 25.97 s with 0 won and 3 lost\n"
              "BTTutorialWindow: step kPlayground done\n"
              "Story node entered: DockhandArgumentEnds\n"
              "Story node entered: DockhandFailWavesYouOff\n"
              // The story waits, paused, on the explanation until continue; then the tutorial is done.
              "BTTutorialWindow: step kFailure\n"
              "BTTutorialWindow: step kFailure done\n"
              "BTTutorialWindow: step kDone\n"
              "Story node entered: GlimpseOfTheFerry\n"
              "Story node entered: WalkDownToTheQuay\n");
    const size_t failure = output.find("BTTutorialWindow: step kFailure\n");
    const size_t press = output.find("brimor: input frame 1500: key press Space");
    ASSERT_NE(press, std::string::npos) << output;
    EXPECT_LT(failure, press);
    EXPECT_GT(output.find("Story node entered: GlimpseOfTheFerry"), press) << "nothing moves on before continue";
    EXPECT_EQ(Story(Run("harbour-backtalk-lesson-lose.txt", "en_GB.UTF-8", 54)), first);
}

TEST_F(HarbourBacktalkTest, TheDockhandsVoicedLinesAndTheFerrysMovieShowTheirSubtitlesTheLongLineInTwoSegmentsInEitherLanguage)
{
    const std::string english = BrimorTest::LinesStartingWith(Run("harbour-backtalk.txt"), {"SubtitleWindow: "});
    EXPECT_EQ(english,
              // Her thought on the steps comes first: a monologue always shows its line.
              "SubtitleWindow: line \"Last ferry or a cold night on the quay.\"\n"
              "SubtitleWindow: line \"Ramp's closed. Foot passengers [*]wait[/*].\"\n"
              "SubtitleWindow: line \"One more word and you're in the [*]net[/*] with the crabs.\"\n"
              "SubtitleWindow: segment \"Listen, girl, I have been loading this ferry since before you could walk, and not once\"\n"
              "SubtitleWindow: segment \" has a foot passenger argued her way past me at low tide.\"\n"
              "SubtitleWindow: line \"Listen, girl, I have been loading this ferry since before you could walk, and not once has a foot "
              "passenger argued her way past me at low tide.\"\n"
              // The ferry's movie names its line by key.
              "SubtitleWindow: forced \"Quenna: There - the ferry's lamp, out past the breakwater.\"\n");
    const std::string german = BrimorTest::LinesStartingWith(Run("harbour-backtalk.txt", "de_DE.UTF-8"), {"SubtitleWindow: line", "SubtitleWindow: forced"});
    EXPECT_NE(german.find("SubtitleWindow: line \"Rampe ist zu. Fußgänger [*]warten[/*].\""), std::string::npos) << german;
    EXPECT_NE(german.find("Noch ein Wort, und du landest mit den Krebsen im [*]Netz[/*]."), std::string::npos) << german;
    EXPECT_NE(german.find("SubtitleWindow: line \"Hör mal, Mädchen, ich belade diese Fähre"), std::string::npos) << german;
    EXPECT_NE(german.find("SubtitleWindow: forced \"Quenna: Da - die Lampe der Fähre, draußen hinter der Mole.\""), std::string::npos) << german;
}

}  // namespace
