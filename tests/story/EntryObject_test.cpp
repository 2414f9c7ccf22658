/*
 * Runs entry scripts built in code on a booted game master and checks in which order their steps
 * are triggered, paused, resumed and stopped. A test adds steps as children of a script, triggers
 * it and then moves the game on with Frames, where one frame is 1/30 s. Steps with no waiting
 * frames run inside the Trigger call itself, so many checks come before the first frame. The steps
 * write into the shared m_log, which shows both what ran and in what order, while Finished,
 * isActive and isPaused show the state of the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "foundation/util/CallRecorder.h"
#include "story/DialogObject.h"
#include "story/FreeroamObject.h"
#include "story/JournalBaseObject.h"
#include "story/RestartObject.h"
#include "storydata/DialogClip.h"
#include "storydata/SceneProject.h"
#include "support/AllocationCounter.h"
#include "tests/story/EntryScriptFixture.h"

namespace {

using PlotloomData::EntryObject;

using Log = std::vector<std::string>;

// Adds nothing to the fixture but the suite's name. GoogleTest builds a new object for each test,
// so logs and scripts do not carry over.
class EntryObjectTest : public EntryScriptFixture
{
};

TEST_F(EntryObjectTest, AChainRunsOnlyItsFirstHoldingLinkAndTheWalkGoesOnAfterIt)
{
    EntryObject* script = Script("Chain");
    CountingCondition* first = Condition(script, "first", false);
    // The conditional step just added is the script's last child, so this step lands below it and
    // runs only if that link is chosen.
    Step(script->m_children.back().get(), "a");
    CountingCondition* second = Condition(script, "second", true, first);
    Step(script->m_children.back().get(), "b");
    CountingCondition* third = Condition(script, "third", true, second);
    Step(script->m_children.back().get(), "c");
    Step(script, "after");

    EXPECT_TRUE(script->Trigger());
    EXPECT_EQ(m_log, (Log{"trigger b", "trigger after"}));
    EXPECT_EQ(third->evaluated, 0) << "a later link is not tested once one was chosen";
    EXPECT_TRUE(script->Finished());

    m_log.clear();
    // With every link false the whole chain is passed over, but the plain step behind it must
    // still run.
    second->holds = false;
    third->holds = false;
    script->Trigger();
    EXPECT_EQ(m_log, (Log{"trigger after"})) << "no link holding runs nothing of the chain";
}

TEST_F(EntryObjectTest, AConditionIsTestedOnlyWhenTheWalkReachesIt)
{
    EntryObject* script = Script("Lazy");
    CountingCondition* condition = nullptr;
    // The lambda holds a reference to the local pointer, not its value. It is null here and is
    // filled in by the next statement, before Trigger runs the command.
    Command(script, "set", [&] { condition->holds = true; });
    condition = Condition(script, "check", false);
    Step(script->m_children.back().get(), "seen");

    script->Trigger();
    // The condition was built false. Seeing its child run proves that it was tested after the
    // command had changed it, not when the run began.
    EXPECT_EQ(m_log, (Log{"trigger seen"}));
}

TEST_F(EntryObjectTest, ALinkWithANextEndsItsChainAtASiblingThatIsNoConditionAndSkipsIt)
{
    EntryObject* script = Script("Broken");
    CountingCondition* link = Condition(script, "link", false);
    link->next = link;  // names a following link that is not there
    Step(script, "skipped");
    Step(script, "after");
    // A child that is no step is never walked, nor anything below it.
    auto* folder = Add<DataEditor::EditableDataObjectTreed>(script, "folder");
    Step(folder, "hidden");
    Add<PlotloomData::ConditionalObject>(script, "dangling");  // no condition: never chosen
    Step(script->m_children.back().get(), "never");

    script->Trigger();
    // The walk looks for the link's follower, meets "skipped" instead, gives up the chain there
    // and goes on with the sibling after it. One plain step is thus lost to a chain whose last
    // link still has a next.
    EXPECT_EQ(m_log, (Log{"trigger after"}));
}

TEST_F(EntryObjectTest, ImmediateStepsFinishInsideTriggerAndANestedScriptDoesNotHoldUpItsParent)
{
    EntryObject* script = Script("Parent");
    Step(script, "first");
    auto* nested = Add<EntryObject>(script, "Nested");
    // Three waiting frames keep the nested script busy long after the parent has walked past it.
    Step(nested, "inner", 3);
    Step(script, "last");
    int32_t finished = 0;
    script->m_callback.Subscribe([&] { ++finished; });

    EXPECT_TRUE(script->Trigger());
    EXPECT_EQ(m_log, (Log{"trigger first", "trigger inner", "trigger last"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(script->Finished());
    EXPECT_FALSE(script->isActive());
    EXPECT_EQ(script->m_callback.Count(), 0) << "the callbacks are called once, then dropped";
    EXPECT_FALSE(nested->Finished()) << "the nested script runs on by itself";
    // Each frame takes one off the step's remaining count, 3 to 2 to 1 to 0, so four frames are
    // enough for the nested run to end.
    Frames(4);
    EXPECT_TRUE(nested->Finished());
    // The nested script's end must not call the parent's callback a second time.
    EXPECT_EQ(finished, 1);
}

TEST_F(EntryObjectTest, ARejectedDelayIsNotTriggeredButStillDelays)
{
    // A journal entry that replays its action steps only rejects everything else.
    auto* script = Script<PlotloomData::JournalBaseObject>("Page");
    script->m_actionObjectsOnly = true;
    // Half a second is 15 frames. After 10 frames (0.33 s) the run must still wait, and after 20
    // (0.67 s) it must be over.
    PlotloomData::TimeDelayObject* delay = Delay(script, "wait", 0.5f);

    script->Trigger();
    // The rejected step still becomes the current one, which is what makes the run wait for it.
    EXPECT_EQ(script->CurrentTriggerable(), delay);
    Frames(10);
    EXPECT_FALSE(script->Finished());
    Frames(10);
    EXPECT_TRUE(script->Finished());
}

TEST_F(EntryObjectTest, ADelayStandsStillWhileTheGameIsPausedAndKeepsItsMinimumAfterAResume)
{
    EntryObject* script = Script("Wait");
    Delay(script, "wait", 1.0f, 0.5f);
    Step(script, "after");
    script->Trigger();
    Frames(27);  // 0.9 s
    // A video pause keeps time running, so only the delay's own check holds it.
    m_master->PauseGame(true, GameMaster::ePauseCause::kVideo, false);
    // Only 0.1 s was left, so these 30 frames would end the delay if it went on counting during
    // the pause.
    Frames(30);
    EXPECT_TRUE(m_log.empty());
    m_master->PauseGame(false, GameMaster::ePauseCause::kVideo, false);

    // Pausing and resuming the script lifts the remaining 0.1 s to the 0.5 s minimum. Twelve
    // frames (0.4 s) are then too few, and sixteen (0.53 s) are enough.
    script->PauseEntryObject();
    script->ResumeEntryObject();
    Frames(12);  // 0.4 s: less than the minimum left
    EXPECT_TRUE(m_log.empty());
    Frames(4);
    EXPECT_EQ(m_log, (Log{"trigger after"}));
}

TEST_F(EntryObjectTest, PausingAnAudioStepStopsTheSoundAndTheRunResumesWithTheNextStep)
{
    EntryObject* script = Script("Talk");
    PlotloomData::VOObject* line = Voice(script, "line", "Line");
    Step(script, "after");
    script->Trigger();
    Frames(2);
    ASSERT_TRUE(Playing(line));

    script->PauseEntryObject();
    EXPECT_TRUE(script->isPaused());
    EXPECT_FALSE(Playing(line));
    // The step lets go of its voice on a pause, so there is nothing left to continue and the
    // resume counts the line as done.
    EXPECT_EQ(line->m_token, nullptr);
    script->ResumeEntryObject();
    EXPECT_EQ(m_log, (Log{"trigger after"})) << "the line is not played again";
    EXPECT_TRUE(script->Finished());
}

TEST_F(EntryObjectTest, AStepThatPausesItsOwnScriptEndsTheRunThereAndAResumeGoesOn)
{
    EntryObject* script = Script("Self");
    LogStep* first = Step(script, "first");
    Step(script, "second");
    // The pause comes from inside the step's own Trigger, while the script is still in the middle
    // of starting its run.
    first->onTrigger = [script] { script->PauseEntryObject(); };

    script->Trigger();
    EXPECT_TRUE(m_output.Errors().empty()) << "the run being started is a running one";
    // LogStep writes its trigger entry before it calls onTrigger, hence the order. "second" is
    // missing because the walk stops as soon as the step returns.
    EXPECT_EQ(m_log, (Log{"trigger first", "pause first"}));
    EXPECT_TRUE(script->isPaused());
    EXPECT_TRUE(script->isActive());
    // A paused run is still active but holds no coroutine. ResumeEntryObject has to start the walk
    // again from the current step.
    EXPECT_FALSE(script->m_triggerCoroutine);
    Frames(3);
    EXPECT_EQ(m_log.size(), 2u);

    script->ResumeEntryObject();
    // The first step is resumed rather than triggered again, and the walk reaches the second one
    // within the same call.
    EXPECT_EQ(m_log, (Log{"trigger first", "pause first", "resume first", "trigger second"}));
    EXPECT_TRUE(script->Finished());
}

TEST_F(EntryObjectTest, TriggeringARunningScriptRestartsItAtOnceWithoutTheOldRunsCallbacks)
{
    EntryObject* script = Script("Again");
    Step(script, "first");
    // Thirty waiting frames make sure that the step is still current when the script is triggered
    // again.
    LogStep* wait = Step(script, "wait", 30);
    script->Trigger();
    int32_t finished = 0;
    script->m_callback.Subscribe([&] { ++finished; });
    Frames(2);
    ASSERT_EQ(script->CurrentTriggerable(), wait);

    script->Trigger();
    EXPECT_EQ(Count("trigger first"), 2u) << "the new run starts in the same call";
    EXPECT_EQ(Count("stop wait"), 0u) << "the dropped step is not stopped";
    // The subscriber is not called for the abandoned run but stays subscribed, so the end of the
    // new run calls it once.
    EXPECT_EQ(finished, 0);
    Frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Count("trigger wait"), 2u);
}

TEST_F(EntryObjectTest, ARestartStepClearsTheSubtitlesAndRunsTheScriptAgainOneFrameLater)
{
    EntryObject* script = Script("Loop");
    Step(script, "once");
    Add<PlotloomData::RestartObject>(script, "restart");
    int32_t finished = 0;
    script->m_callback.Subscribe([&] { ++finished; });

    script->Trigger();
    EXPECT_EQ(m_log, (Log{"trigger once"}));
    EXPECT_TRUE(m_calls.Has("BrimorUI.ClearSubtitles"));
    EXPECT_FALSE(script->Finished());
    // The restart waits for the next frame instead of running inside Trigger. Otherwise a script
    // made of immediate steps would loop without end in one call.
    Frames(1);
    EXPECT_EQ(m_log, (Log{"trigger once", "trigger once"}));
    EXPECT_EQ(finished, 0) << "a run that meets a restart never finishes";
}

TEST_F(EntryObjectTest, ACallbackThatTriggersItsScriptAgainLeavesItRunningWithItsNewCallbacks)
{
    EntryObject* script = Script("Chained");
    Step(script, "step", 1);
    int32_t first = 0;
    int32_t second = 0;
    script->m_callback.Subscribe([&] {
        ++first;
        // Trigger comes before Subscribe, so the second callback belongs to the new run. It must
        // survive the clean-up of the run that is just ending.
        script->Trigger();
        script->m_callback.Subscribe([&] { ++second; });
    });
    script->Trigger();
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(script->Finished());
    EXPECT_TRUE(script->isActive());
    EXPECT_TRUE(m_master->IsCoroutineRunning(script->m_triggerCoroutine)) << "the new run keeps its handle";
    // The one entry left is the callback added from inside the first one, which itself was dropped
    // when it was called.
    EXPECT_EQ(script->m_callback.Count(), 1);
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(script->Finished());
}

TEST_F(EntryObjectTest, AnInstantTraversalTriggersADelayAndAnAudioStepAtOnce)
{
    EntryObject* script = Script("Instant");
    PlotloomData::TimeDelayObject* delay = Delay(script, "wait", 5.0f);
    PlotloomData::VOObject* line = Voice(script, "line", "Line");
    script->InstantTraversal();
    // The 5 s delay has its timer started, yet the audio step behind it was reached in the same
    // call, so the traversal waits for neither.
    EXPECT_TRUE(delay->m_hasTimer);
    EXPECT_TRUE(VoiceOf(line->m_token, line->m_tokenID) != nullptr);
    // A script that has not been run already counts as finished, and the traversal leaves it that
    // way.
    EXPECT_TRUE(script->Finished()) << "the run state is not touched";
    EXPECT_FALSE(script->isActive());
}

TEST_F(EntryObjectTest, ADialogueStepPlaysFromItsTargetAndDrivesItsLipSyncEachFrame)
{
    PlotloomData::ActorInstance actor;
    actor.nodeName = "Mara";
    actor.CreateInstance();
    PlotloomData::DialogClip clip;
    clip.nodeName = "Knock";
    clip.waveFile = std::make_unique<DataEditor::EditableDataObjectAsset>();
    EntryObject* script = Script("Dialogue");
    auto* line = Add<PlotloomData::DialogObject>(script, "line");
    // The step refers to the clip and the actor on the stack, so both must outlive the run.
    line->dialogClip = &clip;
    line->target = &actor;

    script->Trigger();
    EXPECT_EQ(line->OwnerObject, &actor);
    EXPECT_EQ(line->GetSheet(), "Dialogue");
    ZaltAudioVoice* voice = VoiceOf(line->m_token, line->m_tokenID);
    ASSERT_NE(voice, nullptr);
    // The voice hangs below the actor's instance, so the sound moves with the actor.
    EXPECT_EQ(voice->AudioSource()->entity()->parent(), actor.Instance());
    EXPECT_TRUE(m_calls.Has("ActorInstance.HandleDialogObject Mara line 0.000"));
    Frames(3);
    EXPECT_GT(line->currentTime, 0.0f);
    // Three frames of 1/30 s make 0.100 s, the time handed to the actor for its lip sync. The call
    // made at the trigger carried 0.000.
    EXPECT_TRUE(m_calls.Has("ActorInstance.HandleDialogObject Mara line 0.100"));
    // Ends the voice while the local actor it is attached to still exists.
    script->StopEntryObject();
    EXPECT_EQ(line->m_token, nullptr);
}

TEST_F(EntryObjectTest, BadAudioStepsPlayNothingAndTheRunGoesOn)
{
    EntryObject* script = Script("Broken");
    auto* clipless = Add<PlotloomData::VOObject>(script, "clipless");
    PlotloomData::VOObject* unnamed = Voice(script, "unnamed", "");
    Step(script, "after");
    script->Trigger();
    // Neither audio step holds up the walk, so the last step runs inside Trigger.
    EXPECT_EQ(m_log, (Log{"trigger after"}));
    EXPECT_EQ(clipless->m_token, nullptr);
    EXPECT_EQ(unnamed->m_token, nullptr);
    EXPECT_TRUE(m_output.HasError("Error in AudioObject.PlayAudio - Audio clip was null."));
    EXPECT_EQ(m_output.Errors().size(), 1u);

    PlotloomData::VOObject* line = Voice(script, "again", "Line");
    // This step is triggered directly, without the script. The second call must warn and leave the
    // first sound playing.
    line->Trigger();
    line->Trigger();
    EXPECT_TRUE(m_output.HasWarning("Error in AudioObject.Trigger - audio object is already playing."));
    EXPECT_TRUE(Playing(line));
}

TEST_F(EntryObjectTest, APauseWithoutARunPausesTheIncompleteStepsAndSaysSo)
{
    EntryObject* script = Script("Idle");
    PlotloomData::TimeDelayObject* delay = Delay(script, "wait", 1.0f);
    LogStep* done = Step(script, "done");
    script->PauseEntryObject();
    EXPECT_TRUE(m_output.HasError("Error in EntryObject.PauseEntryObject - Entry object had no running coroutine to pause."));
    EXPECT_TRUE(script->isPaused());
    EXPECT_TRUE(script->Finished());
    EXPECT_TRUE(delay->paused());
    // A LogStep that has not been triggered has nothing remaining and so counts as complete, which
    // is why the pause passes it by.
    EXPECT_FALSE(done->paused());

    // A run of a script paused while idle performs its first step, then stops paused.
    script->Trigger();
    // 35 frames (1.17 s) outlast the 1 s delay, yet the next step must wait for the resume.
    Frames(35);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(script->isActive());
    EXPECT_FALSE(script->Finished());
    script->ResumeEntryObject();
    EXPECT_EQ(m_log, (Log{"trigger done"}));
    EXPECT_TRUE(script->Finished());
}

TEST_F(EntryObjectTest, AScriptOfADisabledProjectDoesNotStartAndIsStoppedWhenPausedOrResumed)
{
    PlotloomData::SceneProject project;
    project.nodeName = "Elsewhere";
    // The project owns this script through its children, not the fixture's list, so both go
    // together at the end of the test.
    auto* script = Add<EntryObject>(&project, "Off");
    Step(script, "never");
    CountingCondition* condition = Condition(script, "check", true);
    PlotloomData::ExecutableObject* command = Command(script, "set", [] {});
    // Finds the owning project and hands it to the steps' condition and command.
    script->PostLoadLate();
    ASSERT_EQ(script->m_owningSceneProject, &project);
    EXPECT_EQ(condition->m_owningProject, &project) << "a step's condition and command belong to its project";
    EXPECT_EQ(command->executable->m_owningProject, &project);

    EXPECT_FALSE(script->Trigger());
    EXPECT_TRUE(script->Finished());
    // Trigger refused to start, so the paused state is set by hand to give the resume something to
    // undo.
    script->m_paused = true;
    script->ResumeEntryObject();
    EXPECT_FALSE(script->isPaused());
    EXPECT_TRUE(script->Finished());
    script->PauseEntryObject();
    EXPECT_FALSE(script->isPaused());
    EXPECT_TRUE(m_log.empty());
    script->Unload();
    EXPECT_EQ(script->m_owningSceneProject, nullptr);
}

TEST_F(EntryObjectTest, AScriptUnderADisabledFreeRoamAreaIsStoppedWhenAskedToResume)
{
    // The area is never enabled, and that is what turns the resume below into a stop.
    PlotloomData::FreeroamObject area;
    auto* script = Add<EntryObject>(&area, "Hint");
    Step(script, "wait", 5);
    script->Trigger();
    script->PauseEntryObject();
    script->ResumeEntryObject();
    EXPECT_TRUE(script->Finished());
    EXPECT_FALSE(script->isActive());
    EXPECT_EQ(Count("stop wait"), 1u);
}

TEST_F(EntryObjectTest, UnloadingEarlyDropsTheRunWithoutCallbacks)
{
    EntryObject* script = Script("Gone");
    Step(script, "wait", 5);
    int32_t finished = 0;
    script->m_callback.Subscribe([&] { ++finished; });
    script->Trigger();
    script->UnloadEarly();
    EXPECT_FALSE(script->isActive());
    EXPECT_EQ(script->CurrentTriggerable(), nullptr);
    Frames(10);
    EXPECT_EQ(finished, 0);
    // The waiting step gets no stop entry, unlike in a run ended by a refused resume.
    EXPECT_TRUE(m_log == (Log{"trigger wait"}));
}

TEST_F(EntryObjectTest, WaitingRunsAllocateNothingPerFrame)
{
    EntryObject* waiting = Script("Waiting");
    Delay(waiting, "wait", 10.0f);
    EntryObject* talking = Script("Talking");
    Voice(talking, "line", "Line");
    waiting->Trigger();
    talking->Trigger();
    // Two frames let the runs settle first, so that what is allocated at their start is not
    // counted.
    Frames(2);
    CallRecorder::Install(nullptr);  // the call records would allocate

    BrimorTest::AllocationCounter counter;
    Frames(10);
    EXPECT_EQ(counter.count(), 0);
    // Twelve frames are 0.4 s, far short of the 10 s delay and the 5 s line. Both runs must still
    // be waiting, or the count would say nothing about waiting.
    EXPECT_FALSE(waiting->Finished());
    EXPECT_FALSE(talking->Finished());
}

}  // namespace
