/*
 * Checks how the manager hands out, drives and ends timelines. StartTimelineFor binds a sequence
 * to a timeline, GetTimeline finds it again and falls back to the main timeline when none is
 * bound, and an ended timeline goes into a pool for the next start. The frame passes run either
 * through Frames or by direct calls to the manager's static functions. The manager's state is
 * static too, so the tests read it through the class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/SceneProject.h"
#include "support/AllocationCounter.h"
#include "tests/timeline/TimelineFixture.h"
#include "timeline/IBakedAnimDataProvider.h"

using State = TimelineGamePlayState;

namespace {

// Writes down every baked-animation request.
class RecordingBakedData : public BakedAnims::IBakedAnimDataProvider
{
public:
    bool Initialize(PlotloomData::SceneProject* /*sceneProject*/) override { return true; }
    void ApplyBakedAnimData(PlotloomData::Sequence* sequence, float time) override { applied.emplace_back(sequence, time); }
    void OnUnload() override { ++unloads; }
    int32_t unloads = 0;
    std::vector<std::pair<PlotloomData::Sequence*, float>> applied;
};

}  // namespace

class TimelineManagerTest : public TimelineFixture
{
protected:
    // Starts at the sequence's own start time and never as the continuous timeline. If nothing got
    // bound, the result is the main timeline rather than null, so a null check would not notice a
    // failed start.
    Timeline* Start(PlotloomData::Sequence* sequence, bool loop = false, bool camera = false)
    {
        TimelineManager::StartTimelineFor(sequence, sequence->sequenceStartTime, loop, false, camera);
        return TimelineManager::GetTimeline(sequence);
    }
};

TEST_F(TimelineManagerTest, TheFirstManagerMakesTheMainTimelineAndALaterOneChangesNothing)
{
    EXPECT_EQ(TimelineManager::s_instance, m_master->entity()->GetComponent<TimelineManager>());
    ASSERT_TRUE(TimelineManager::s_screenShotUtils);
    EXPECT_EQ(TimelineManager::s_screenShotUtils->entity(), m_master->entity());
    EXPECT_EQ(m_main->TimelineName(), "Main_Timeline");
    EXPECT_TRUE(TimelineManager::RegisteredTimelines().empty());
    // Gives the main timeline a state worth losing: had the second manager reset it, Playing()
    // below would be false.
    PlayMain(3.0f);

    QuorvEngine::Entity* other = QuorvEngine::Entity::Create("SecondManager", m_engine->entryScene());
    other->AddComponent<TimelineManager>();
    Frames(1);
    EXPECT_NE(TimelineManager::s_instance, other->GetComponent<TimelineManager>());
    EXPECT_EQ(TimelineManager::GetTimeline(), m_main);
    EXPECT_TRUE(m_main->Playing());
    EXPECT_EQ(other->GetComponent<OmbrelDebug::ScreenshotUtils>(), nullptr);
}

TEST_F(TimelineManagerTest, EndedTimelinesAreReusedLastInFirstOut)
{
    Timeline* a = Start(MakeSequence("Seq_A", 0.0f, 5.0f));
    Timeline* b = Start(MakeSequence("Seq_B", 0.0f, 5.0f));
    ASSERT_NE(a, b);
    EXPECT_EQ(TimelineManager::UsedTimelines(), (std::vector<Timeline*>{a, b}));
    TimelineManager::EndTimeline(a, true);
    TimelineManager::EndTimeline(b, true);
    TimelineManager::EndTimeline(b, true);  // again: still pooled once
    EXPECT_TRUE(TimelineManager::UsedTimelines().empty());

    // The pool is a stack: a went in first and b on top, so Seq_C gets b and Seq_D gets a. Had the
    // repeated end pooled b twice, Seq_D would get b as well and two sequences would share one
    // timeline.
    EXPECT_EQ(Start(MakeSequence("Seq_C", 0.0f, 5.0f)), b);
    EXPECT_EQ(Start(MakeSequence("Seq_D", 0.0f, 5.0f)), a);
    EXPECT_TRUE(TimelineManager::s_availableTimelines.empty());
    // Reuse registers nothing new: four starts, still two timelines.
    EXPECT_EQ(TimelineManager::RegisteredTimelines(), (std::vector<Timeline*>{a, b}));
    EXPECT_EQ(b->TimelineName(), "Seq_C");
}

TEST_F(TimelineManagerTest, HowATimelineStartsFollowsTheMainTimelineUnlessContinuous)
{
    PlotloomData::Sequence* choice = MakeSequence("Seq_Choice", 0.0f, 10.0f);
    choice->BeginContinuous();
    m_main->UpdateSceneTime(0.0f, State::Pause);
    // The flags after the time are loop, continuous and camera. A continuous start drops the other
    // two, although both are asked for here, and it plays while the main timeline is paused.
    TimelineManager::StartTimelineFor(choice, 4.0f, true, true, true);
    Timeline* continuous = TimelineManager::GetTimeline(choice);
    EXPECT_EQ(TimelineManager::continuousTimeline(), continuous);
    EXPECT_TRUE(continuous->Playing());
    EXPECT_FALSE(continuous->Loop);
    EXPECT_FALSE(continuous->IsForActiveCameraBehavior);
    EXPECT_FLOAT_EQ(continuous->CurrentTime(), 4.0f);

    // A sequence started while the main timeline is paused starts paused.
    Timeline* cutscene = Start(MakeSequence("Seq_Cut", 1.0f, 3.0f), true, true);
    EXPECT_EQ(cutscene->PlayState(), State::Pause);
    EXPECT_TRUE(cutscene->Loop);
    EXPECT_TRUE(cutscene->IsForActiveCameraBehavior);

    // A second continuous start does not end the first continuous timeline.
    PlotloomData::Sequence* other = MakeSequence("Seq_Other", 0.0f, 10.0f);
    other->BeginContinuous();
    TimelineManager::StartTimelineFor(other, 0.0f, false, true, false);
    EXPECT_TRUE(continuous->Enabled());
    EXPECT_EQ(TimelineManager::GetTimeline(choice), continuous);
    // The setter does.
    TimelineManager::SetContinuousTimeline(nullptr);
    // The manager holds one continuous timeline, by now that of Seq_Other. Setting null therefore
    // ends that one, clears the sequence's continuous mark and makes its lookup fall back to the
    // main timeline.
    EXPECT_FALSE(other->isContinuous());
    EXPECT_EQ(TimelineManager::GetTimeline(other), m_main);
    EXPECT_TRUE(m_output.HasMsg("Seq_Other has ended."));
}

TEST_F(TimelineManagerTest, UpdateTimelinesMovesTheBoundTimelinesByTheMainTimelinesLastStep)
{
    Timeline* bound = Start(MakeSequence("Seq_Bound", 0.0f, 9.0f));
    PlayMain(0.0f);
    // This tick and the update to 4.0 leave the main timeline with a last step of 0.1 s. The bound
    // timeline is later moved by that step: 2.0 + 0.1 = 2.1.
    m_main->SetTime(3.9f);
    m_main->UpdateSceneTime(4.0f, State::Play);
    bound->UpdateSceneTime(2.0f, State::Play);

    // A negative time keeps the main timeline where it is, so this call changes its state alone.
    TimelineManager::UpdateTimelines(State::Pause, -1.0f, false);
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 4.0f);
    EXPECT_EQ(m_main->PlayState(), State::Pause);
    EXPECT_FLOAT_EQ(bound->CurrentTime(), 2.1f);
    EXPECT_EQ(bound->PlayState(), State::Pause);

    // With the last argument true the main timeline jumps to the given time, while the bound
    // timeline keeps the Pause it got from the call before.
    TimelineManager::UpdateTimelines(State::Play, 6.0f, true);
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 6.0f);
    EXPECT_EQ(bound->PlayState(), State::Pause);
}

TEST_F(TimelineManagerTest, BulkEndsSpareCameraBehavioursUnlessAsked)
{
    Timeline* cutscene = Start(MakeSequence("Seq_Cut", 0.0f, 5.0f));
    Timeline* camera = Start(MakeSequence("Seq_Cam", 0.0f, 5.0f), true, true);
    // The first flag ends the timelines at once, the second takes the camera timelines along.
    TimelineManager::EndAllNonMainTimelines(true, false);
    EXPECT_FALSE(cutscene->Enabled());
    EXPECT_TRUE(camera->Enabled());
    TimelineManager::EndCameraBehavior();
    EXPECT_FALSE(camera->Enabled());

    Timeline* again = Start(MakeSequence("Seq_Cam2", 0.0f, 5.0f), true, true);
    TimelineManager::EndAllNonMainTimelines(true, true);
    EXPECT_FALSE(again->Enabled());

    // Not immediate: the timeline plays on to its sequence's end and ends there.
    PlayMain(0.0f);
    PlotloomData::Sequence* tail = MakeSequence("Seq_Tail", 0.0f, 0.1f);
    Timeline* looping = Start(tail, true);
    // A pending end outranks looping. At 0.2 s, past the sequence's end at 0.1 s, the timeline
    // would otherwise restart and stay enabled.
    TimelineManager::EndTimelineFor(tail, false);
    EXPECT_TRUE(looping->Enabled());
    looping->SetTime(0.2f);
    EXPECT_FALSE(looping->Enabled());
}

TEST_F(TimelineManagerTest, PurgeLeavesTheMainTimelineItsTimeButNoListener)
{
    Recorder listener;
    m_main->RegisterForTimeChange(listener.Func(), nullptr);
    int postCalls = 0;
    TimelineManager::RegisterPostTimelineUpdate(TimelineManager::PostUpdateFunc::Keyed(&postCalls, [&](float) { ++postCalls; }));
    Timeline* bound = Start(MakeSequence("Seq_Purged", 0.0f, 5.0f));
    PlayMain(0.0f);
    m_main->UpdateSceneTime(8.0f, State::Pause);

    TimelineManager::PurgeTimeChangedEventsFromAll();
    EXPECT_FLOAT_EQ(m_main->CurrentTime(), 8.0f);
    EXPECT_EQ(m_main->PlayState(), State::Pause);
    EXPECT_TRUE(TimelineManager::UsedTimelines().empty());
    EXPECT_EQ(TimelineManager::s_availableTimelines, (std::vector<Timeline*>{bound}));
    EXPECT_FALSE(bound->Enabled());
    // The post-update function is registered with the manager, not with a timeline, so its counter
    // shows that the purge empties that list too. The frame gives a function left behind its
    // chance to be called.
    Frames(1);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(postCalls, 0);
}

TEST_F(TimelineManagerTest, PostUpdateFunctionsRunInOrderOncePerRegistration)
{
    std::vector<float> times;
    const auto func = TimelineManager::PostUpdateFunc::Keyed(&times, [&](float time) { times.push_back(time); });
    TimelineManager::RegisterPostTimelineUpdate(func);
    // A timeline holds the same change listener once, but this list keeps duplicates: two
    // registrations mean two calls per pass, and one unregistration removes just one of them.
    TimelineManager::RegisterPostTimelineUpdate(func);
    m_main->UpdateSceneTime(2.5f, State::Stop);
    TimelineManager::UpdateCurrentTimelinesForFrame();
    EXPECT_EQ(times, (std::vector<float>{2.5f, 2.5f}));
    // The functions receive the time passed in, not the main timeline's. The clock itself stays at
    // 2.5, which is what the re-evaluation below hands out again.
    TimelineManager::PostTimelineUpdatesForTime(0.01f);
    EXPECT_EQ(times.back(), 0.01f);
    TimelineManager::UnRegisterPostTimelineUpdate(func);
    times.clear();
    TimelineManager::ReEvaluateTimelinesForFrame();
    EXPECT_EQ(times, (std::vector<float>{2.5f}));
}

TEST_F(TimelineManagerTest, TheLatePassAppliesBakedAnimationForEveryTimelineAndTheCurrentSequence)
{
    PlotloomData::SceneProject project;
    auto baked = std::make_shared<RecordingBakedData>();
    project.m_bakedAnimDataProvider = baked;
    // The object the call is made on becomes the active project, not the argument, as the next
    // line confirms.
    project.SetActiveProject(nullptr);
    ASSERT_EQ(PlotloomData::SceneProject::s_activeProject, &project);
    PlotloomData::Sequence* first = MakeSequence("Seq_First", 1.0f, 5.0f);
    PlotloomData::Sequence* current = MakeSequence("Seq_Current", 0.0f, 5.0f);
    Start(first);
    m_graph->m_currentMode = current;
    m_main->UpdateSceneTime(3.0f, State::Stop);

    TimelineManager::UpdateLateCurrentTimelinesForFrame();
    using Applied = std::vector<std::pair<PlotloomData::Sequence*, float>>;
    // Seq_First has its own timeline and is sampled at that timeline's 1.0 s. Seq_Current has
    // none, so it comes after the bound timelines and takes the main timeline's 3.0 s.
    EXPECT_EQ(baked->applied, (Applied{{first, 1.0f}, {current, 3.0f}}));
    m_graph->m_currentMode = nullptr;
}

TEST_F(TimelineManagerTest, BadInputIsReportedAndChangesNothing)
{
    TimelineManager::StartTimelineFor(nullptr, 0.0f, false, false, false);
    TimelineManager::EndTimelineFor(nullptr, true);
    TimelineManager::EndTimeline(nullptr, true);
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"StartTimelineFor() : No sequence to start timeline with!",
                                                           "EndTimelineFor() : Trying to end with null sceneObj.",
                                                           "EndTimeline() : Trying to end with null timeline."}));
    EXPECT_TRUE(TimelineManager::RegisteredTimelines().empty());
    EXPECT_TRUE(TimelineManager::s_availableTimelines.empty());

    // Without a main timeline both passes say so and go on.
    int postCalls = 0;
    TimelineManager::RegisterPostTimelineUpdate(TimelineManager::PostUpdateFunc::Keyed(&postCalls, [&](float) { ++postCalls; }));
    TimelineManager::s_mainTimeline.reset();
    m_output.Clear();
    Frames(1);
    // The count constructor makes two copies of one text, because the regular and the late pass
    // both report it in the same words. The post-update function still runs, once for the frame.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>(2, "TimelineManager.UpdateCurrentTimelinesForFrame(): The main timeline has somehow been destroyed!")));
    EXPECT_EQ(postCalls, 1);
}

TEST_F(TimelineManagerTest, WarmFramePassesAllocateNothing)
{
    // The recorders serve as keys alone: 8 timelines with 5 each give 40 distinct addresses, which
    // stay put while the vector grows because each recorder has its own allocation. The callbacks
    // are empty, since Recorder::TimeChanged would itself allocate when it stores a record.
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int32_t i = 0; i < 8; ++i)
    {
        // An end at 1000 s is far beyond the few frames run here, so no restart at a sequence's
        // end gets into the count.
        Timeline* timeline = Start(MakeSequence("Seq_" + std::to_string(i), 0.0f, 1000.0f), true);
        for (int32_t j = 0; j < 5; ++j)
        {
            recorders.push_back(std::make_unique<Recorder>());
            timeline->RegisterForTimeChange(Timeline::TimeChangedFunc::Keyed(recorders.back().get(), [](Timeline::TimelineInfo) {}), nullptr);
            timeline->RegisterForLateTimeChange(Timeline::TimeChangedFunc::Keyed(recorders.back().get(), [](Timeline::TimelineInfo) {}));
        }
    }
    m_graph->m_internalCurrentGraphNode = MakeNode<SequenceNode>(MakeSequence("Seq_Main", 0.0f, 1000.0f));
    PlayMain(0.0f);
    auto frame = [] {
        TimelineManager::UpdateCurrentTimelinesForFrame();
        TimelineManager::UpdateLateCurrentTimelinesForFrame();
        TimelineManager::UpdateTimelines(State::Play, -1.0f, false);
    };
    // The call record of the fixture is a test's own cost; a running game has none.
    CallRecorder::Install(nullptr);
    // One frame runs uncounted, so storage that grows on first use can reach its size. The counter
    // has to be made after it, or that growth would fail the test.
    frame();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(TimelineManagerTest, ReEvaluationTellsEveryRunningTimelineAgainButNoEndedOne)
{
    PlayMain(2.0f);
    Timeline* running = Start(MakeSequence("Seq_Running", 0.0f, 9.0f));
    Timeline* ended = Start(MakeSequence("Seq_Ended", 0.0f, 9.0f));
    Recorder onMain, onRunning, onEnded;
    m_main->RegisterForTimeChange(onMain.Func(), nullptr);
    running->RegisterForTimeChange(onRunning.Func(), nullptr);
    ended->RegisterForTimeChange(onEnded.Func(), nullptr);
    // The end comes after the listener was registered, so its silence below is due to the end and
    // not to a missing registration.
    TimelineManager::EndTimeline(ended, true);

    TimelineManager::ReEvaluateTimelinesForFrame();
    ASSERT_EQ(onMain.seen.size(), 1u);
    // The main timeline is playing, yet the time told is still 2.0: re-evaluation repeats the
    // present moment and does not advance the clock.
    EXPECT_FLOAT_EQ(onMain.seen[0].CurrentTime, 2.0f);
    EXPECT_EQ(onRunning.seen.size(), 1u);
    EXPECT_TRUE(onEnded.seen.empty()) << "its sequence has let go of it";
    EXPECT_FALSE(m_graph->m_exitQueued);
}
