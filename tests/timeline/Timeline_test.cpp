/*
 * Checks single timelines: whom a tick tells and when, what happens past the end of a sequence,
 * and how play state, recording and the late pass fit in. SetTime evaluates a tick, including the
 * handling of the end, while UpdateSceneTime sets the clock and the play state. Past the end a
 * sequence's own timeline loops, ends or holds, whereas the main timeline asks the story graph to
 * move on. Tests steer this by writing the graph's members, such as its current node or mode,
 * before the tick that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "story/FreeroamObject.h"
#include "tests/timeline/TimelineFixture.h"

using State = TimelineGamePlayState;

namespace {

// A piece of story data listening on a timeline: it may be unloaded or destroyed while registered.
struct DataListener : DataEditor::EditableDataObject
{
    explicit DataListener(int* calls) : calls(calls) {}
    // The count lives outside the listener, so it can still be read after the listener is
    // destroyed.
    int* calls;
    void TimeChanged(Timeline::TimelineInfo /*info*/) { ++*calls; }
};

}  // namespace

class TimelineTest : public TimelineFixture
{
protected:
    // A playing sequence timeline bound to a sequence from 2.0 to 2.5 s, with a recorder registered.
    Timeline* StartSequence(bool loop)
    {
        // A timeline that is not continuous takes over the main timeline's play state when it
        // starts, so the main timeline has to play first.
        PlayMain(0.0f);
        m_sequence = MakeSequence("Seq_Ride", 2.0f, 2.5f);
        TimelineManager::StartTimelineFor(m_sequence, 2.0f, loop, false, false);
        Timeline* timeline = TimelineManager::GetTimeline(m_sequence);
        timeline->RegisterForTimeChange(m_recorder.Func(), nullptr);
        return timeline;
    }

    PlotloomData::Sequence* m_sequence = nullptr;
    Recorder m_recorder;
};

TEST_F(TimelineTest, ASequenceTimelineStartsOneStoryFrameEarlyAndLoopsEndsOrHoldsAtItsEnd)
{
    struct Case
    {
        const char* name;
        bool loop;
        bool traversalSkipping;
    };
    for (const Case& c : {Case{"looping", true, false}, Case{"not looping", false, false}, Case{"fast-forward", false, true},
                          Case{"looping fast-forward", true, true}})
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new manager and main timeline, so no pooled timeline or listener
        // carries over. m_main has to be fetched again, because the old pointer belongs to the
        // manager just reset.
        TimelineManager::ResetForTests();
        m_master->entity()->AddComponent<TimelineManager>();
        m_main = TimelineManager::GetTimeline();
        m_recorder.seen.clear();
        Timeline* timeline = StartSequence(c.loop);
        ASSERT_NE(timeline, m_main);

        Frames(1);
        ASSERT_EQ(m_recorder.seen.size(), 1u);
        EXPECT_FLOAT_EQ(m_recorder.seen[0].CurrentTime, 2.0f + c_frame);
        // The previous time starts one story frame before the sequence: 2.0 - 1/30 is about 1.967.
        // The first step thus spans the start, and a listener that compares the two times sees 2.0
        // itself being crossed.
        EXPECT_FLOAT_EQ(m_recorder.seen[0].PreviousTime, 2.0f - c_storyFrame);
        EXPECT_EQ(m_recorder.seen[0].OwningSeq, m_sequence);

        m_graph->m_traversalSkipping = c.traversalSkipping;
        m_output.Clear();
        m_recorder.seen.clear();
        // 9.0 is far past the end at 2.5. The result is false in all four cases, even where the
        // timeline takes over the new time, so it does not tell whether the timeline has ended.
        EXPECT_FALSE(timeline->SetTime(9.0f));
        // Cleared right after the tick, because the next case goes on with the same graph.
        m_graph->m_traversalSkipping = false;
        // Tested before the loop flag because the last case sets both, and skipping wins: the
        // timeline neither restarts nor ends but holds, and its listeners are told 9.0.
        if (c.traversalSkipping)
        {
            ASSERT_EQ(m_recorder.seen.size(), 1u);
            EXPECT_FLOAT_EQ(m_recorder.seen[0].CurrentTime, 9.0f);
            EXPECT_EQ(TimelineManager::GetTimeline(m_sequence), timeline);
            EXPECT_TRUE(timeline->Enabled());
        }
        else if (c.loop)
        {
            // Restarted in the same tick, listeners kept.
            ASSERT_EQ(m_recorder.seen.size(), 1u);
            // The 6.5 s of overshoot are dropped. The loop restarts exactly at 2.0 with the same
            // early previous time as a first start, so the start is crossed anew on each round.
            EXPECT_FLOAT_EQ(m_recorder.seen[0].CurrentTime, 2.0f);
            EXPECT_FLOAT_EQ(m_recorder.seen[0].PreviousTime, 2.0f - c_storyFrame);
            EXPECT_TRUE(timeline->Loop);
            EXPECT_EQ(TimelineManager::GetTimeline(m_sequence), timeline);
        }
        else
        {
            EXPECT_TRUE(m_recorder.seen.empty());
            EXPECT_FALSE(timeline->Enabled());
            EXPECT_EQ(TimelineManager::GetTimeline(m_sequence), m_main);
            ASSERT_EQ(TimelineManager::s_availableTimelines.size(), 1u);
            EXPECT_EQ(TimelineManager::s_availableTimelines.back(), timeline);
            EXPECT_TRUE(m_output.HasMsg("Seq_Ride has ended.")) << m_output.Dump();
            // Ended, it ignores the frames.
            Frames(2);
            EXPECT_TRUE(m_recorder.seen.empty());
        }
    }
}

TEST_F(TimelineTest, PastTheCurrentSequencesEndTheMainTimelineAsksTheGraphToMoveOn)
{
    PlotloomData::Sequence* sequence = MakeSequence("Seq_Dock", 0.0f, 1.0f);
    auto* node = MakeNode<SequenceNode>(sequence);
    auto* after = MakeNode<SequenceNode>(MakeSequence("Seq_After", 1.0f, 5.0f));
    m_graph->m_internalCurrentGraphNode = node;
    m_graph->m_continuousPlayMode = true;
    Recorder recorder;
    m_main->RegisterForTimeChange(recorder.Func(), nullptr);
    PlayMain(0.5f);

    // Accepted: the exit is queued and the tick goes on.
    node->next = after;
    EXPECT_TRUE(m_main->SetTime(1.2f));
    EXPECT_TRUE(m_graph->m_exitQueued);
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_TRUE(m_main->Playing());

    // Refused (nowhere to go): the story stops where it stands and no listener is told.
    m_graph->m_exitQueued = false;
    node->next = nullptr;
    // The clock has already moved when the graph refuses: 1.3 becomes the current and 1.2 the
    // previous time, though no listener hears of it. The result is still true, unlike that of a
    // sequence's own timeline past its end.
    EXPECT_TRUE(m_main->SetTime(1.3f));
    EXPECT_FALSE(m_graph->m_exitQueued);
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(m_main->PlayState(), State::Stop);
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 1.3f);
    EXPECT_FLOAT_EQ(m_main->PreviousTime(), 1.2f);
    EXPECT_TRUE(m_output.HasMsg("Stopped playing Main_Timeline"));

    // A zen moment loops by its own markers: its end changes nothing.
    auto* zen = MakeNode<ZenNode>(sequence);
    // There is a way on, and the sequence's end at 1.0 is passed as before, so the kind of node is
    // all that keeps the exit from being queued.
    zen->next = after;
    m_graph->m_internalCurrentGraphNode = zen;
    PlayMain(1.3f);
    EXPECT_TRUE(m_main->SetTime(1.4f));
    EXPECT_FALSE(m_graph->m_exitQueued);
    EXPECT_TRUE(m_main->Playing());
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST_F(TimelineTest, ActorsAreForcedToSampleInsideVeryShortSequencesAndBeforeFreeRoam)
{
    using PlotloomData::ActorInstance;
    m_graph->m_continuousPlayMode = true;
    PlayMain(2.0f);
    // Lowers the flag before each tick, so the result comes from that tick alone and not from an
    // earlier one.
    auto tick = [this](float time) {
        ActorInstance::s_ForceSampleThisFrame = false;
        m_main->SetTime(time);
        return ActorInstance::s_ForceSampleThisFrame;
    };

    // Three story frames (0.1 s) or less: every tick inside it; a little longer: none.
    m_graph->m_internalCurrentGraphNode = MakeNode<SequenceNode>(MakeSequence("Seq_Blink", 2.0f, 2.1f));
    EXPECT_TRUE(tick(2.0f));
    EXPECT_TRUE(tick(2.05f));
    m_graph->m_internalCurrentGraphNode = MakeNode<SequenceNode>(MakeSequence("Seq_Glance", 2.0f, 2.11f));
    EXPECT_FALSE(tick(2.0f));
    EXPECT_FALSE(tick(2.05f));

    // At the end: the first node ahead that is not passed through decides.
    auto* current = MakeNode<SequenceNode>(MakeSequence("Seq_Walk", 0.0f, 2.0f));
    auto* skipped = MakeNode<SequenceNode>();
    skipped->skip = true;
    auto* roam = MakeNode<FreeroamNode>();
    current->next = skipped;
    skipped->next = roam;
    m_graph->m_internalCurrentGraphNode = current;
    // Seq_Walk lasts 2.0 s, so the rule for very short sequences cannot raise the flag here. At
    // 2.2 its end is passed, and the look-ahead steps over skipped and finds roam.
    EXPECT_TRUE(tick(2.2f));
    skipped->next = MakeNode<SequenceNode>(MakeSequence("Seq_Long", 2.0f, 9.0f));
    EXPECT_FALSE(tick(2.3f));

    // A loop of skippable nodes leads nowhere, and the look-ahead ends.
    auto* loopBack = MakeNode<SequenceNode>();
    loopBack->skip = true;
    skipped->next = loopBack;
    loopBack->next = skipped;
    // This ring runs from skipped to loopBack and back without touching the current node, so a
    // search that stops only on meeting its starting point would never return. The ring after it
    // does lead through the current node.
    EXPECT_FALSE(tick(2.4f));
    current->skip = true;
    loopBack->next = current;
    EXPECT_FALSE(tick(2.5f));

    // The late pass lowers the flag.
    ActorInstance::s_ForceSampleThisFrame = true;
    TimelineManager::UpdateLateCurrentTimelinesForFrame();
    EXPECT_FALSE(ActorInstance::s_ForceSampleThisFrame);
}

TEST_F(TimelineTest, LateListenersSeeTheLastEvaluatedTimeAndALeftJumpAppliesAfterThePostLateFunctions)
{
    std::vector<std::string> order;
    Timeline::TimelineInfo late;
    m_main->RegisterForLateTimeChange(Timeline::TimeChangedFunc::Keyed(&late, [&](Timeline::TimelineInfo info) {
        late = info;
        order.push_back("late");
        // Leaves a jump to 7.0 s to be carried out later in the same pass. The value goes back to
        // -1, meaning no jump is waiting, once it has been applied.
        m_main->m_changeTimeAfterSet = 7.0f;
    }));
    float postLateTime = -1.0f;
    TimelineManager::RegisterPostLateTimelineUpdate(TimelineManager::PostLateUpdateFunc::Keyed(&postLateTime, [&](float time) {
        postLateTime = time;
        order.push_back("post-late");
    }));
    PlayMain(0.0f);
    m_main->SetTime(3.0f);
    // Moves the clock without evaluating it, so from here on the clock (5.0) and the last
    // evaluated time (3.0) differ. Late listeners get 3.0 as both current and previous time, in
    // step with what the regular listeners last saw.
    m_main->UpdateSceneTime(5.0f, State::Play);

    TimelineManager::UpdateLateCurrentTimelinesForFrame();
    EXPECT_FLOAT_EQ(late.CurrentTime, 3.0f);
    EXPECT_FLOAT_EQ(late.PreviousTime, 3.0f);
    EXPECT_EQ(late.PlayState, State::Play);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "post-late"}));
    // The post-late functions get the clock's time. Had the jump been applied before them, this
    // would be 7.0.
    EXPECT_FLOAT_EQ(postLateTime, 5.0f);
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 7.0f);
    EXPECT_FLOAT_EQ(m_main->m_changeTimeAfterSet, -1.0f);
    // The jump replaces the current time alone; the previous time stays at the last evaluated 3.0.
    EXPECT_FLOAT_EQ(m_main->PreviousTime(), 3.0f);
}

TEST_F(TimelineTest, NoListenerIsSkippedOrRepeatedWhileTheListChanges)
{
    std::vector<std::string> log;
    Recorder a{"a", &log, {}}, c{"c", &log, {}}, d{"d", &log, {}}, added{"added", &log, {}};
    // Declared before it is assigned, because the lambda has to name its own function object to
    // unregister it.
    Timeline::TimeChangedFunc self;
    self = Timeline::TimeChangedFunc::Keyed(&self, [&](Timeline::TimelineInfo) {
        log.push_back("b");
        m_main->UnregisterForTimeChange(self, nullptr);
        m_main->UnregisterForTimeChange(c.Func(), nullptr);
        m_main->RegisterForTimeChange(added.Func(), nullptr);
    });
    m_main->RegisterForTimeChange(a.Func(), nullptr);
    m_main->RegisterForTimeChange(self, nullptr);
    m_main->RegisterForTimeChange(c.Func(), nullptr);
    m_main->RegisterForTimeChange(d.Func(), nullptr);
    m_main->RegisterForTimeChange(a.Func(), nullptr);  // held once

    m_main->SetTime(1.0f);
    // While b runs, the list shrinks from a, b, c, d to a, d and then gains added. A plain index
    // loop would go from b's index 1 to index 2, which is now added, and pass over d. Here d keeps
    // its turn, c is gone before its turn comes, and added is called in the same tick.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d", "added"}));
    log.clear();
    m_main->SetTime(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "added"}));
}

TEST_F(TimelineTest, NoListCallsStoryDataThatWasUnloadedOrDestroyed)
{
    int unloadedCalls = 0;
    int destroyedCalls = 0;
    auto unloaded = std::make_unique<DataListener>(&unloadedCalls);
    auto destroyed = std::make_unique<DataListener>(&destroyedCalls);
    m_main->RegisterForTimeChange(Timeline::TimeChangedFunc::Of(unloaded.get(), &DataListener::TimeChanged), nullptr);
    m_main->RegisterForPostTimeChange(Timeline::TimeChangedFunc::Of(destroyed.get(), &DataListener::TimeChanged));
    // The continuous timeline takes copies of the main timeline's lists.
    PlotloomData::Sequence* sequence = MakeSequence("Seq_Choice", 0.0f, 10.0f);
    // The lists are copied when the timeline starts, so both listeners have to be registered
    // before this point.
    sequence->BeginContinuous();
    TimelineManager::StartTimelineFor(sequence, 1.0f, false, true, false);
    Timeline* continuous = TimelineManager::continuousTimeline();
    ASSERT_NE(continuous, nullptr);
    continuous->SetTime(1.1f);
    m_main->SetTime(1.1f);
    // One call came from each timeline, which shows that the copied lists hold working entries of
    // their own.
    EXPECT_EQ(unloadedCalls, 2);
    EXPECT_EQ(destroyedCalls, 2);

    // One listener is only marked while its memory remains, the other is really gone. Both lists,
    // the main one and its copy, have to notice either case by themselves, as nobody unregisters
    // the listeners.
    unloaded->Destroying = true;
    destroyed.reset();
    continuous->SetTime(1.2f);
    m_main->SetTime(1.2f);
    EXPECT_EQ(unloadedCalls, 2);
    EXPECT_EQ(destroyedCalls, 2);
}

TEST_F(TimelineTest, TheMainCharacterMarkFollowsItsActorsRegistration)
{
    PlotloomData::ActorInstance hero;
    hero.m_isMainCharacter = true;
    PlotloomData::ActorInstance extra;
    Recorder heroListener, extraListener;
    m_main->RegisterForTimeChange(extraListener.Func(), &extra);
    EXPECT_FALSE(m_main->m_modifiesMainCharacter);
    // The second argument names the actor the listener is registered for. The mark goes up for
    // hero because of m_isMainCharacter, while the registration for extra left it down.
    m_main->RegisterForTimeChange(heroListener.Func(), &hero);
    EXPECT_TRUE(m_main->m_modifiesMainCharacter);
    // The listener for extra stays registered, so the mark falls with the main character's
    // listener and does not wait for an empty list.
    m_main->UnregisterForTimeChange(heroListener.Func(), &hero);
    EXPECT_FALSE(m_main->m_modifiesMainCharacter);
}

TEST_F(TimelineTest, CurrentEqualsPreviousHoldsWithinAThousandth)
{
    // Gaps are laid on both sides of 4.0, since the current time may also lie behind the previous
    // one. Half a thousandth either way counts as equal, a full thousandth no longer does.
    for (const auto& [gap, equal] : {std::pair{0.0005f, true}, std::pair{0.001f, false}, std::pair{-0.0005f, true}, std::pair{0.0f, true}})
    {
        Timeline::TimelineInfo info;
        info.PreviousTime = 4.0f;
        info.CurrentTime = 4.0f + gap;
        EXPECT_EQ(info.CurrentEqualsPrevious(), equal) << gap;
    }
}

TEST_F(TimelineTest, RecordingEndsAtTheFirstCheckPastTheEndTime)
{
    OmbrelDebug::ScreenshotUtils* screenshots = TimelineManager::s_screenShotUtils.get();
    ASSERT_NE(screenshots, nullptr);
    m_main->SetRecording(true);
    EXPECT_TRUE(m_output.Has(BrimorTest::CapturedMessage::Kind::GreenMsg, "Recording to "));

    // An end time of -1 sets no limit, so recording is still on at 500 s.
    screenshots->EndTime = -1;
    m_main->UpdateSceneTime(500.0f, State::Stop);
    EXPECT_TRUE(m_main->Recording());

    screenshots->EndTime = 5;
    // The end time itself still belongs to the recording: 5.0 keeps it on, and 5.01 is the first
    // time past it.
    m_main->UpdateSceneTime(5.0f, State::Stop);
    EXPECT_TRUE(m_main->Recording());
    m_main->UpdateSceneTime(5.01f, State::Stop);
    EXPECT_FALSE(m_main->Recording());
    // Back at 1.0 s the time is within the limit again. If Recording() merely compared times, it
    // would turn true here.
    m_main->UpdateSceneTime(1.0f, State::Stop);
    EXPECT_FALSE(m_main->Recording()) << "switched off, not only hidden";
    EXPECT_EQ(QuorvEngine::Time::timeScale(), 1.0f);
}

TEST_F(TimelineTest, InFreeRoamALoopingSequenceTimelineStaysWithinItsEndsUnlessPausing)
{
    PlotloomData::FreeroamObject roam;
    m_graph->m_currentMode = &roam;
    PlayMain(0.0f);
    PlotloomData::Sequence* ambient = MakeSequence("Seq_Ambient", 0.0f, 1.0f);
    TimelineManager::StartTimelineFor(ambient, 0.5f, true, false, false);
    Timeline* timeline = TimelineManager::GetTimeline(ambient);

    timeline->UpdateSceneTime(1.5f, State::Play);
    // 1.5 lies past the end at 1.0, so the update is refused and the clock keeps the starting 0.5.
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 0.5f);
    timeline->UpdateSceneTime(-0.5f, State::Stop);
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 0.5f);
    // The refused call asked for Stop. A refusal covers the state as well as the time, so the
    // timeline is still playing.
    EXPECT_EQ(timeline->PlayState(), State::Play);
    // Pausing is let through and carries the clock out of the sequence to 1.5. The resume that
    // follows has to be accepted out there too, or the timeline would stay paused for as long as
    // its time lay outside the ends.
    timeline->UpdateSceneTime(1.5f, State::Pause);
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 1.5f);
    timeline->UpdateSceneTime(1.6f, State::Play);  // resuming is never refused
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 1.6f);
    EXPECT_EQ(timeline->PlayState(), State::Play);
    // The object roam is local to this test while the graph lives on in the fixture, so the mode
    // is taken back before roam is destroyed.
    m_graph->m_currentMode = nullptr;
}

TEST_F(TimelineTest, PlayStateListenersSeeTheNewStateAtTheOldTime)
{
    std::vector<Timeline::TimelineInfo> seen;
    m_main->RegisterForPlayModeChange(Timeline::PlayModeChangedFunc::Keyed(&seen, [&](Timeline::TimelineInfo info) { seen.push_back(info); }));
    m_main->UpdateSceneTime(2.0f, State::Stop);
    EXPECT_TRUE(seen.empty()) << "no change of state";
    m_main->UpdateSceneTime(3.0f, State::Pause);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].PlayState, State::Pause);
    // The listeners run before the new time is stored, so they get the new state together with the
    // old 2.0 and not the 3.0 of this update.
    EXPECT_FLOAT_EQ(seen[0].CurrentTime, 2.0f);
    EXPECT_TRUE(m_output.HasMsg("Paused Main_Timeline"));
}

TEST_F(TimelineTest, TheMainTimelineCannotBeDestroyed)
{
    // The request is turned down with a warning, and lookups that fall back to the main timeline
    // keep working.
    m_main->DestroyTimeline();
    EXPECT_TRUE(m_output.HasWarning("Attempted to destroy timeline: Main_Timeline but cannot because it is the main timeline"))
        << m_output.Dump();
    EXPECT_EQ(TimelineManager::GetTimeline(), m_main);
}

TEST_F(TimelineTest, ARecordingRoutineMovesOnOnceEachCaptureIsWrittenAndStopsWhenAWriteFails)
{
    // Something to draw: a capture with no camera fails.
    QuorvEngine::Entity::Create("RecordingEye")->AddComponent<QuorvEngine::Camera>();
    OmbrelDebug::ScreenshotUtils* screenshots = TimelineManager::s_screenShotUtils.get();
    screenshots->SetWidth(2);
    screenshots->SetHeight(2);
    screenshots->SetBaseFilename("Rec");
    // Without a time limit the routine can stop here for two reasons only: a failed write or the
    // recording being switched off.
    screenshots->EndTime = -1;
    PlayMain(1.0f);
    m_main->SetRecording(true);

    // A failing write (no extension set) ends the routine instead of leaving it waiting for a file.
    QuorvEngine::Coroutine failing = TimelineManager::s_instance->StartCoroutine(m_main->WaitForScreenShot());
    Frames(3);
    EXPECT_FALSE(TimelineManager::s_instance->IsCoroutineRunning(failing));
    EXPECT_TRUE(m_output.HasError("unknown extension: ")) << m_output.Dump();

    screenshots->SetExtension(".png");
    // The failed write ended the routine but left the timeline recording, so a new routine can run
    // without another SetRecording(true).
    QuorvEngine::Coroutine recording = TimelineManager::s_instance->StartCoroutine(m_main->WaitForScreenShot());
    const float before = m_main->CurrentTime();
    Frames(4);
    EXPECT_TRUE(TimelineManager::s_instance->IsCoroutineRunning(recording));
    // File numbers start at 0, and the failed attempt before did not use one up.
    EXPECT_TRUE(Timeline::ScreenShotExists(screenshots->captureDirectory() + "/Rec0.png"));
    // Despite its name, c_screenshotFPS is used as a length of time: the clock moves on by at
    // least one such step once a capture is written. The 0.0001 allows for float rounding.
    EXPECT_GE(m_main->CurrentTime(), before + Timeline::c_screenshotFPS - 0.0001f);
    // Switching recording off is what ends the routine; the frames after it let the routine run
    // again and notice.
    m_main->SetRecording(false);
    Frames(2);
    EXPECT_FALSE(TimelineManager::s_instance->IsCoroutineRunning(recording));
}
