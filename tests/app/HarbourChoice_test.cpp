// The sample's harbour choice picked by scripted input, as scripts/play runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

// Each run is a separate game process, and the tests compare only the text it logs, so a changed
// log wording fails them just as a changed story does.
class HarbourChoiceTest : public BrimorTest::BrimorRunTest
{
protected:
    // The story lines of a run: nodes entered, options laid out and the pick.
    std::string Run(const std::string& script, const std::string& language = "en_GB.UTF-8")
    {
        // The post-increment gives each run in a test its own folder, persistent0 and then
        // persistent1, so a repeat doesn't start from what the run before it left there.
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        // LC_ALL and LC_MESSAGES outrank LANG; set empty they count as unset, so the language
        // argument decides whatever the machine's own locale. Folding stderr into the output puts
        // error text into the failure message too.
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand("LC_ALL= LC_MESSAGES= LANG=" + language + " " + BrimorTest::HarbourRoadCommand("20", persistent, script) + " 2>&1");
        // An ASSERT can't be used in a function that returns a value, so a failed run is recorded
        // here and its lines still go back to the caller.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return BrimorTest::LinesStartingWith(run.output, {"Story node entered: ", "DialogWindow: "});
    }

    static std::string SampleScript() { return BrimorTest::RoadScript("harbour-choice.txt"); }

    int m_runs = 0;
};

TEST_F(HarbourChoiceTest, DPicksTheSecondOptionAndItsSequenceTheSameWayEveryRun)
{
    const std::string first = Run(SampleScript());
    // The log lists slot 3 before slot 1, so the second option is the one in slot 1, which the
    // pick below names.
    const std::string laidOut = "DialogWindow: option slot 3 key \"E1_S01_A_CHOICE_ASK_FERRY\" text \"Ask Pell when the ferry leaves.\"\n"
                                "DialogWindow: option slot 1 key \"E1_S01_A_CHOICE_WAVE_BACK\" text \"Wave back and keep walking.\"\n";
    // The node's own entry and the dialogue mode it sets each lay the options out.
    EXPECT_EQ(first, "Story node entered: ArriveOnTheLastBus\n"
                     "Story node entered: BusPullsAway\n"
                     "Story node entered: LookDownTheSteps\n"
                     "Story node entered: AskAboutTheFerry\n" +
                         laidOut + laidOut +
                         "DialogWindow: picked slot 1 key \"E1_S01_A_CHOICE_WAVE_BACK\"\n"
                         "Story node entered: WaveBackAtPell\n"
                         // The dockhand's challenge follows; answering it is another script's part.
                         "Story node entered: ArgueWithTheDockhand\n"
                         "Story node entered: DockhandBlocksTheRamp\n"
                         "DialogWindow: option slot 3 key \"E1_S01_A_BT_TICKET\" text \"I have a ticket. You [*]wait[/*].\"\n"
                         "DialogWindow: option slot 1 key \"E1_S01_A_BT_PLEASE\" text \"Please? It's cold.\"\n"
                         "DialogWindow: option slot 0 key \"E1_S01_A_BT_WAIT\" text \"The ferry won't [*]wait[/*].\"\n"
                         "Story node entered: AnswerTheDockhandOnce\n");
    // The whole text is compared, so a line that moves, repeats or goes missing between the two
    // runs fails the test.
    EXPECT_EQ(Run(SampleScript()), first);
}

TEST_F(HarbourChoiceTest, GermanShowsTheGermanTextsAndAPressBeforeTheChoiceIsUpPicksNothing)
{
    // Keys and node names are the same in both languages; only the quoted texts change.
    const std::string german = Run(SampleScript(), "de_DE.UTF-8");
    EXPECT_NE(german.find("key \"E1_S01_A_CHOICE_ASK_FERRY\" text \"Pell fragen, wann die Fähre ablegt.\""), std::string::npos) << german;
    EXPECT_NE(german.find("key \"E1_S01_A_CHOICE_WAVE_BACK\" text \"Zurückwinken und weitergehen.\""), std::string::npos) << german;
    EXPECT_NE(german.find("Story node entered: WaveBackAtPell"), std::string::npos) << german;

    const std::string early = m_folder + "/early.input";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(early) << "2s key press D\n2.1s key release D\n";
    const std::string waited = Run(early);
    // Reaching the choice's node is what gives the absences checked below their meaning: a run
    // that ended sooner would pass them too.
    EXPECT_NE(waited.find("Story node entered: AskAboutTheFerry"), std::string::npos) << waited;
    EXPECT_EQ(waited.find("picked"), std::string::npos) << waited;
    EXPECT_EQ(waited.find("Story node entered: WaveBackAtPell"), std::string::npos) << waited;
    EXPECT_EQ(waited.find("Story node entered: AskPellAboutTheFerry"), std::string::npos) << waited;
}

}  // namespace
