// The quay's sounds as the player walks through them: a room of emitters played and stopped by its
// doorways, a switch trigger, a crossfade, an audio game variable and, behind a gate on the rope being
// seen, the gulls an event trigger calls up.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourQuayAudioTest : public BrimorTest::BrimorRunTest
{
protected:
    // The quay's free roam from its node to the next: its story lines and what the quay's own emitters
    // did (the footsteps and the menus' clicks are left out).
    std::string Quay(const std::string& script, const std::string& seconds)
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand(seconds, persistent, BrimorTest::RoadScript(script)) + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"Error", "error"}), "") << run.output;
        const std::string lines = BrimorTest::LinesStartingWith(
            run.output, {"Story node entered: ", "InteractUI: ", "brimor: audio game variable ", "brimor: voice Harbour_Wind ",
                         "brimor: voice Ferry_Horn ", "brimor: voice Harbour_Theme_M ", "brimor: voice Ep1MenuMusic ", "brimor: voice Gull_Cries "});
        const std::string quay = BrimorTest::LinesFrom(lines, "Story node entered: WalkDownToTheQuay");
        return quay.substr(0, quay.find('\n', quay.find("Story node entered: OnToTheHarbour")) + 1);
    }

    // Each milestone in order, others between them allowed.
    static void ExpectInOrder(const std::string& lines, std::initializer_list<const char*> milestones)
    {
        size_t at = 0;
        for (const char* milestone : milestones)
        {
            const size_t found = lines.find(milestone, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << milestone << "\n" << lines;
            at = found + 1;
        }
    }

    int m_runs = 0;
};

// The doorway onto the quay plays the room: the wind and the horn placed at their nodes, the tune
// without a 3D place (its cue has none). The horn's switch gives it the near label, the tune crosses
// over to the homeward music, the ferry's variable is set, and the doorway off the quay stops the room
// before the gate. The rope was seen, so the gate lets the gulls' event trigger play them.
TEST_F(HarbourQuayAudioTest, TheQuaysRoomSwitchCrossfadeVariableAndGatedGullsPlayAsSheWalksThroughTheSameWayEveryRun)
{
    const std::string first = Quay("harbour-quay.txt", "44");
    ExpectInOrder(first, {
                             "Story node entered: WalkDownToTheQuay\n",
                             "brimor: voice Harbour_Wind of Global/Global starts in 3D at (-2.00, 1.50, 3.00) for the emitter WindOffTheWater\n",
                             "brimor: voice Ferry_Horn of Global/Global starts in 3D at (2.00, 2.00, 8.00) for the emitter FerryHorn\n",
                             "brimor: voice Harbour_Theme_M of Global/Global starts for the emitter QuayTune\n",
                             "brimor: voice Ferry_Horn of Global/Global plays with Distance Near\n",
                             "InteractUI: MooringPost runs \"Look\" (button 0)\n",
                             "brimor: voice Ep1MenuMusic of Global/Global starts for the emitter QuayTune\n",
                             "brimor: audio game variable FerryDistance is 0.25\n",
                             "brimor: voice Gull_Cries of E1_S01_A/SFX starts for the emitter GullsPastTheGate\n",
                             "brimor: voice Harbour_Wind of Global/Global stops\n",
                             "brimor: voice Ep1MenuMusic of Global/Global stops\n",
                             "Story node entered: OnToTheHarbour\n",
                         });
    // The crossfade's old voice fades out after the new one has started.
    EXPECT_LT(first.find("Ep1MenuMusic of Global/Global starts"), first.find("Harbour_Theme_M of Global/Global stops")) << first;
    EXPECT_EQ(Quay("harbour-quay.txt", "44"), first);
}

// Straight up the quay without a look at the post: the same room plays and stops, but the gate holds
// the gulls silent when her walk fires their event trigger.
TEST_F(HarbourQuayAudioTest, WithoutTheRopeSeenTheGateKeepsTheGullsSilent)
{
    const std::string lines = Quay("quay-gate-unseen.txt", "40");
    ExpectInOrder(lines, {
                             "Story node entered: WalkDownToTheQuay\n",
                             "brimor: voice Harbour_Wind of Global/Global starts in 3D at (-2.00, 1.50, 3.00) for the emitter WindOffTheWater\n",
                             "brimor: voice Ep1MenuMusic of Global/Global starts for the emitter QuayTune\n",
                             "brimor: audio game variable FerryDistance is 0.25\n",
                             "brimor: voice Harbour_Wind of Global/Global stops\n",
                             "Story node entered: OnToTheHarbour\n",
                         });
    EXPECT_EQ(lines.find("Gull_Cries"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("InteractUI: "), std::string::npos) << lines;
}

}  // namespace
