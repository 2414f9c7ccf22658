// Waiting out the fog by the quay's ferry sign: a cutscene whose end idles behind a dialogue choice on
// the continuous clock until the choice is made, the looping environments it switches and scrubs, and
// Quenna's animation set and the foghorn's behaviour sequence it starts and ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourFogTest : public BrimorTest::BrimorRunTest
{
protected:
    // The road's lines from the sign's verb to the quay's free roam after the choice.
    std::string Run()
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand("48", persistent, BrimorTest::RoadScript("harbour-fog.txt")) + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"Error", "error"}), "") << run.output;
        const std::string lines = BrimorTest::LinesStartingWith(
            run.output, {"Story node entered: ", "InteractUI: ", "Reached Sequence", "DialogWindow: picked", "CharController.ChangeAnimSet: ",
                         "brimor: looping environment", "brimor: story event SequenceContinuous", "brimor: story event Fog",
                         "brimor: story event QuennaHugsHerCoat ", "brimor: story event QuennaStandsEasy ", "brimor: story event OneCallOfTheHorn ",
                         "Started playing FogHornCalls", "FogHornCalls has ended."});
        const std::string road = BrimorTest::LinesFrom(lines, "InteractUI: FerrySign");
        return road.substr(0, road.find('\n', road.find("Story node entered: WalkDownToTheQuay")) + 1);
    }

    int m_runs = 0;
};

TEST_F(HarbourFogTest, TheCutsceneIdlesBehindTheChoiceLoopingFromItsLoopPointUntilThePickTheSameWayEveryRun)
{
    const std::string first = Run();
    EXPECT_EQ(first,
              "InteractUI: FerrySign runs \"Wait\" (button 2)\n"
              "Story node entered: WaitOutTheFog\n"
              // The fog bank takes the clear night's place over the harbour mouth, and its loop is the one driven.
              "brimor: story event FogRollsIn (LoopingEnvironmentActivator) is reached\n"
              "brimor: looping environments: ClearNight hidden, FogBank shown; FogBank driven\n"
              // She settles in to wait, and the foghorn's sequence starts on its own clock.
              "CharController.ChangeAnimSet: changed character animation set to QuennaWaitSet.\n"
              "brimor: story event QuennaHugsHerCoat (CharAnimSetEvent) is reached\n"
              "brimor: story event FogHornStartsUp (BehaviorSequenceEvent) is reached\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) starts\n"
              "brimor: story event FogHornSounds (SoundMarker) is reached\n"
              // The continuous out-point hands the story on to the choice, which starts the continuous
              // clock on that very marker: it is reached again, and the sequence stays where it is.
              "Reached Sequence Continuous End Marker\n"
              "Story node entered: FogOrFerry\n"
              "Reached Sequence Continuous End Marker\n"
              // Each pass from the loop point to the sequence's end scrubs the fog's loop from its start to its end.
              "brimor: story event SequenceContinuousLoopPointMarker (SequenceContinuousLoopPointMarker) is reached\n"
              "brimor: story event FogDriftsPastTheLamp (LoopingEnvironmentControl) starts\n"
              "brimor: looping environment FogBank at 0.00 of its loop\n"
              // The horn calls once in each pass of its own clock, which keeps its own time.
              "brimor: story event OneCallOfTheHorn (NoteEvent) ends\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) starts\n"
              "brimor: story event FogHornSounds (SoundMarker) is reached\n"
              "brimor: looping environment FogBank at 0.52 of its loop\n"
              "brimor: story event SequenceContinuousLoopPointMarker (SequenceContinuousLoopPointMarker) is reached\n"
              "brimor: looping environment FogBank at 0.02 of its loop\n"
              "brimor: looping environment FogBank at 0.52 of its loop\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) ends\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) starts\n"
              "brimor: story event FogHornSounds (SoundMarker) is reached\n"
              "brimor: story event SequenceContinuousLoopPointMarker (SequenceContinuousLoopPointMarker) is reached\n"
              "brimor: looping environment FogBank at 0.02 of its loop\n"
              "brimor: looping environment FogBank at 0.52 of its loop\n"
              "brimor: story event SequenceContinuousLoopPointMarker (SequenceContinuousLoopPointMarker) is reached\n"
              "brimor: looping environment FogBank at 0.02 of its loop\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) ends\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) starts\n"
              "brimor: story event FogHornSounds (SoundMarker) is reached\n"
              // The pick ends the idling: the story leaves the choice for the option's cutscene.
              "DialogWindow: picked slot 3 key \"E1_S01_A_CHOICE_WAIT_FOG\"\n"
              "Story node entered: TheFogLifts\n"
              "brimor: story event FogDriftsPastTheLamp (LoopingEnvironmentControl) ends\n"
              "brimor: story event FogLifts (LoopingEnvironmentActivator) is reached\n"
              "brimor: looping environments: ClearNight shown, FogBank hidden; ClearNight driven\n"
              "FogHornCalls has ended.\n"
              "brimor: story event FogHornFallsSilent (BehaviorSequenceEvent) is reached\n"
              "brimor: story event OneCallOfTheHorn (NoteEvent) ends\n"
              // No set named: her own walking set again.
              "CharController.ChangeAnimSet: changed character animation set to QuennaWalkSet.\n"
              "brimor: story event QuennaStandsEasy (CharAnimSetEvent) is reached\n"
              "Reached Sequence End Marker\n"
              "Story node entered: WalkDownToTheQuay\n")
        << first;
    EXPECT_EQ(Run(), first);
}

}  // namespace
