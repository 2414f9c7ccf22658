// The sample's quay notice board played by scripted input: walk to it, read its posters, close them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourPostersTest : public BrimorTest::BrimorRunTest
{
protected:
    std::string Run()
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand("37", persistent, BrimorTest::RoadScript("harbour-posters.txt")) + " 2>&1");
        EXPECT_EQ(run.exitCode, 0);
        return run.output;
    }

    int m_runs = 0;
};

TEST_F(HarbourPostersTest, TheNoticeBoardShowsItsPosterFoundAtTheOverlookTheSameWayEveryRun)
{
    const std::string first = Run();
    const std::string lines = BrimorTest::LinesStartingWith(
        first, {"Story node entered: ReadTheNoticeBoard", "Poster", "InteractUI: NoticeBoard", "FreeRoamWindow: verb menu of NoticeBoard"});
    EXPECT_EQ(lines,
              "Posters loaded: 2\n"
              "FreeRoamWindow: verb menu of NoticeBoard: 0=\"Read\"\n"
              "InteractUI: NoticeBoard runs \"Read\" (button 0)\n"
              "Story node entered: ReadTheNoticeBoard\n"
              "Poster panel 1/2 E1_Poster_TideTable, seen at \"Overlook\"\n"
              "Poster text E1_Poster_TideTable: High water at dusk, low water at the bell.\n"
              "Poster text E1_Poster_TideTable: Someone has circled Thursday twice.\n"
              "Posters closed\n"
              // The free roam goes on at the board, its menu up again; no pause menu covers it.
              "FreeRoamWindow: verb menu of NoticeBoard: 0=\"Read\"\n")
        << first;
    EXPECT_EQ(first.find("error"), std::string::npos);
    // The Escape that closes the posters is the back key's press and nobody else's: no pause menu.
    EXPECT_EQ(first.find("PauseWindow: opened"), std::string::npos) << first;
    const std::string second = Run();
    EXPECT_EQ(BrimorTest::LinesStartingWith(second, {"Story node entered: ReadTheNoticeBoard", "Poster", "InteractUI: NoticeBoard",
                                                     "FreeRoamWindow: verb menu of NoticeBoard"}),
              lines);
}

}  // namespace
