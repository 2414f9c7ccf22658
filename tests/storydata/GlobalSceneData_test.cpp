/*
 * Checks how the scene's global data picks a camera from timed markers, starts and ends behaviour
 * sequences, and lists notes in the authoring client. Markers are stored in m_mode under m_scene,
 * Tick moves the main timeline and passes its time to the scene, and the result is read from the
 * client's camera manager and from TimelineManager. Note events are driven directly with times
 * made by At. SetUp makes m_mode the graph's current mode, and the client has to exist for cameras
 * and notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/CharController.h"
#include "camera/ActiveCameraMarker.h"
#include "camera/CameraInstance.h"
#include "camera/FollowCamera.h"
#include "camera/FreeroamCameraMarker.h"
#include "engine/core/Entity.h"
#include "storydata/ActiveBehaviorTimelineMarker.h"
#include "storydata/GlobalSceneData.h"
#include "storydata/ModeObject.h"
#include "storydata/NoteEvent.h"
#include "tests/timeline/TimelineFixture.h"
#include "tools/PlotloomClient.h"

namespace {

using PlotloomData::ActiveBehaviorTimelineMarker;
using PlotloomData::ActiveCameraMarker;
using PlotloomData::CameraInstance;
using PlotloomData::GlobalSceneData;
using PlotloomData::NoteEvent;

class GlobalSceneDataTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        QuorvEngine::Entity* tools = QuorvEngine::Entity::Create("Tools", m_engine->entryScene());
        m_client = tools->AddComponent<PlotloomClient>();
        ASSERT_EQ(PlotloomClient::Instance(), m_client);
        m_client->camMgr.ToggleCameraMode(FablewickCameraManager::eCameraMode::kScene, "", false);
        m_mode.nodeName = "Harbour";
        m_graph->m_currentMode = &m_mode;
        m_scene.nodeName = "SceneData";
        m_scene.InitEnabled(true);
    }
    void TearDown() override
    {
        // The graph only borrows m_mode, a member of this fixture, so the link is cut before the
        // base tears down.
        m_graph->m_currentMode = nullptr;
        TimelineFixture::TearDown();
    }

    CameraInstance* Camera(const std::string& name)
    {
        // The cameras sit behind unique_ptr so that the pointers held by markers stay valid when
        // the vector grows.
        m_cameras.push_back(std::make_unique<CameraInstance>());
        m_cameras.back()->nodeName = name;
        return m_cameras.back().get();
    }

    template <class T = ActiveCameraMarker>
    T* CameraMarker(float start, CameraInstance* camera)
    {
        auto marker = std::make_unique<T>();
        marker->startTime = start;
        marker->cam = camera;
        return Add(std::move(marker));
    }

    ActiveBehaviorTimelineMarker* BehaviourMarker(float start, PlotloomData::Sequence* sequence, CameraInstance* camera)
    {
        auto marker = std::make_unique<ActiveBehaviorTimelineMarker>();
        marker->startTime = start;
        marker->sequence = sequence;
        marker->cam = camera;
        return Add(std::move(marker));
    }

    template <class T>
    T* Add(std::unique_ptr<T> marker)
    {
        // Mode and owner are set before the marker is filed under the scene. From then on m_mode
        // owns it, and the returned pointer is borrowed.
        marker->mode = &m_mode;
        marker->SetOwner(&m_scene);
        T* raw = marker.get();
        m_mode.timelineEventsPerSceneObject[&m_scene].push_back(std::move(marker));
        return raw;
    }

    // One main-timeline tick at the time, playing or paused.
    void Tick(float time, TimelineGamePlayState state = TimelineGamePlayState::Play)
    {
        // The clock has to move first, because the scene is handed the timeline's current info and
        // would otherwise see the time of the previous tick.
        m_main->UpdateSceneTime(time, state);
        m_scene.TimeChanged(m_main->CurrentTimelineInfo());
    }

    static Timeline::TimelineInfo At(float time)
    {
        Timeline::TimelineInfo info;
        // Previous and current time are equal, so the info describes a moment and not a step. It
        // is for calling a note directly, past the main timeline.
        info.PreviousTime = time;
        info.CurrentTime = time;
        info.PlayState = TimelineGamePlayState::Play;
        return info;
    }

    bool Listed(PlotloomData::NoteEvent* note) const
    {
        const auto& notes = m_client->activeNotes();
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    }

    CameraInstance* Active() const { return m_client->camMgr.GetActiveCamera(); }
    // A sequence counts as running when it has a timeline of its own; for one that is not running
    // the lookup ends at the main timeline.
    static bool Running(PlotloomData::Sequence* sequence) { return !TimelineManager::GetTimeline(sequence)->IsMainTimeline(); }

    PlotloomClient* m_client = nullptr;
    DataEditor::ModeObject m_mode;
    GlobalSceneData m_scene;
    std::vector<std::unique_ptr<CameraInstance>> m_cameras;
};

TEST_F(GlobalSceneDataTest, TheLatestCameraMarkerWinsAndOfEqualTimesTheFirstListed)
{
    CameraInstance* wide = Camera("Wide");
    CameraInstance* close = Camera("Close");
    CameraInstance* late = Camera("Late");
    CameraMarker(1.0f, wide);
    CameraMarker(1.0f, close);
    CameraMarker(0.5f, nullptr);  // no camera: ignored
    ActiveCameraMarker* disabled = CameraMarker(1.5f, late);
    disabled->SetEnabled(false);
    CameraMarker(3.0f, late);
    BehaviourMarker(0.2f, nullptr, late);  // no sequence: ignored

    // Up to 0.6 only the marker without a camera and the behaviour without a sequence have been
    // reached, so no camera is chosen.
    Tick(0.6f);
    EXPECT_EQ(Active(), nullptr);
    // Wide and Close both start at 1.0 and Wide was added first. The disabled marker at 1.5 would
    // win if it counted, as it is the latest one reached.
    Tick(2.0f);
    EXPECT_EQ(Active(), wide);
    EXPECT_EQ(m_scene.currentCamMarker()->cam, wide);
    EXPECT_EQ(m_scene.currentBehTimelineMarker(), nullptr);
    // A marker counts from its exact start time on.
    Tick(3.0f);
    EXPECT_EQ(Active(), late);
}

TEST_F(GlobalSceneDataTest, ABehaviourMarkerTakesOverFromAnEarlierCameraAndEndsWhenTheClockGoesBack)
{
    CameraInstance* wide = Camera("Wide");
    CameraInstance* orbit = Camera("Orbit");
    ActiveCameraMarker* cameraMarker = CameraMarker(10.0f, wide);
    // The sequence has its own time range, 100 to 110, unrelated to the story time of the marker
    // that starts it.
    PlotloomData::Sequence* circling = MakeSequence("Circling", 100.0f, 110.0f);
    ActiveBehaviorTimelineMarker* behaviour = BehaviourMarker(12.0f, circling, orbit);

    Tick(10.0f);
    EXPECT_EQ(Active(), wide);
    Tick(12.0f);
    EXPECT_TRUE(Running(circling));
    EXPECT_TRUE(TimelineManager::GetTimeline(circling)->IsForActiveCameraBehavior);
    EXPECT_EQ(m_scene.currentBehTimelineMarker(), behaviour);
    EXPECT_EQ(Active(), orbit);
    // On the tick that starts the behaviour the camera marker is still recorded, though Orbit is
    // already active; the next tick clears it.
    EXPECT_EQ(m_scene.currentCamMarker(), cameraMarker);
    Tick(12.5f);
    EXPECT_EQ(m_scene.currentCamMarker(), nullptr);
    EXPECT_EQ(Active(), orbit);

    // 11 lies before the behaviour's start at 12, so it ends on this tick. The camera is checked
    // only after one more tick.
    Tick(11.0f);
    EXPECT_FALSE(Running(circling));
    EXPECT_EQ(m_scene.currentBehTimelineMarker(), nullptr);
    Tick(11.1f);
    EXPECT_EQ(Active(), wide);
}

TEST_F(GlobalSceneDataTest, ALaterCameraMarkerEndsTheBehaviour)
{
    CameraInstance* wide = Camera("Wide");
    CameraInstance* orbit = Camera("Orbit");
    PlotloomData::Sequence* circling = MakeSequence("Circling", 0.0f, 20.0f);
    BehaviourMarker(5.0f, circling, orbit);
    CameraMarker(7.0f, wide);

    Tick(5.0f);
    EXPECT_TRUE(Running(circling));
    EXPECT_EQ(Active(), orbit);
    // Here the switch takes a single tick: the behaviour ends and the later marker's camera is
    // active at once.
    Tick(7.0f);
    EXPECT_FALSE(Running(circling));
    EXPECT_EQ(Active(), wide);
}

TEST_F(GlobalSceneDataTest, ScrubbingThePausedStoryKeepsTheBehaviourOffsetAndFreeRoamEndsIt)
{
    CameraInstance* orbit = Camera("Orbit");
    PlotloomData::Sequence* circling = MakeSequence("Circling", 100.0f, 200.0f);
    BehaviourMarker(2.0f, circling, orbit);

    Tick(3.0f);
    ASSERT_TRUE(Running(circling));
    Tick(5.0f, TimelineGamePlayState::Pause);
    // The offset is counted from the marker's start at 2, not from the tick at 3 that started the
    // sequence: 100 + (5 - 2) = 103. Going back to 4 gives 102, so scrubbing works in both
    // directions.
    EXPECT_FLOAT_EQ(TimelineManager::GetTimeline(circling)->CurrentTime(), 103.0f);
    Tick(4.0f, TimelineGamePlayState::Pause);
    EXPECT_FLOAT_EQ(TimelineManager::GetTimeline(circling)->CurrentTime(), 102.0f);

    m_scene.ModeChanged(eGameMode::kFreeRoam, eGameMode::kCutscene);
    EXPECT_FALSE(Running(circling));
    EXPECT_EQ(m_scene.currentBehTimelineMarker(), nullptr);
}

TEST_F(GlobalSceneDataTest, AFreeRoamMarkerHandsItsTransitionToTheFollowCamera)
{
    FollowCamera* follow = FollowCam();
    ASSERT_NE(follow, nullptr);
    auto* marker = CameraMarker<PlotloomData::FreeroamCameraMarker>(1.0f, Camera("Roam"));
    marker->transitionTime = 0.75f;
    marker->transitionMaxSpeed = 4.0f;
    marker->forceRePosition = true;

    Tick(1.0f);
    // The marker's time and speed limit arrive in the follow camera, and the default start
    // transition is switched off so that they take effect.
    EXPECT_FLOAT_EQ(follow->m_cameraStartTransitionTime, 0.75f);
    EXPECT_FLOAT_EQ(follow->m_cameraStartMaxTransitionSpeed, 4.0f);
    EXPECT_TRUE(CharController::s_forceRelocateNextEnable);
    EXPECT_FALSE(follow->m_cameraUseDefaultStartTransition);

    // A plain camera marker, not a free-roam one, but with a camera named "FreeroamCamera";
    // reaching it brings the default transition back.
    CameraMarker(2.0f, Camera("FreeroamCamera"));
    Tick(2.0f);
    EXPECT_TRUE(follow->m_cameraUseDefaultStartTransition);
}

TEST_F(GlobalSceneDataTest, WithoutAnAuthoringClientOnlyTheCameraStepIsSkipped)
{
    CameraInstance* wide = Camera("Wide");
    CameraMarker(1.0f, wide);
    PlotloomData::Sequence* circling = MakeSequence("Circling", 0.0f, 20.0f);
    BehaviourMarker(2.0f, circling, Camera("Orbit"));
    // From here on m_client is dangling, so this test must not use Active or Listed, which both
    // read through it.
    QuorvEngine::DestroyImmediate(m_client->entity());
    ASSERT_EQ(PlotloomClient::Instance(), nullptr);

    Tick(1.0f);
    // The camera marker was reached, but without a client it is not even recorded as current. The
    // behaviour below starts all the same.
    EXPECT_EQ(m_scene.currentCamMarker(), nullptr);
    Tick(2.0f);
    EXPECT_TRUE(Running(circling));
}

TEST_F(GlobalSceneDataTest, UnloadingForgetsTheMarkersAndEndsTheBehaviour)
{
    CameraMarker(1.0f, Camera("Wide"));
    PlotloomData::Sequence* circling = MakeSequence("Circling", 0.0f, 20.0f);
    BehaviourMarker(2.0f, circling, Camera("Orbit"));
    Tick(2.0f);
    ASSERT_TRUE(Running(circling));

    m_scene.UnloadEarly();
    EXPECT_FALSE(Running(circling));
    EXPECT_EQ(m_scene.currentCamMarker(), nullptr);
    EXPECT_EQ(m_scene.currentBehTimelineMarker(), nullptr);
}

TEST_F(GlobalSceneDataTest, ANoteIsListedWhileActiveAndTakenDownWhenItEndsIsDisabledOrUnloads)
{
    auto owned = std::make_unique<NoteEvent>();
    // The note is active from 1 to 1 + 2 = 3.
    owned->startTime = 1.0f;
    owned->duration = 2.0f;
    NoteEvent* note = Add(std::move(owned));
    EXPECT_FALSE(note->evaluateDuringSkip());

    note->UpdateTime(At(0.5f));
    EXPECT_FALSE(Listed(note));
    note->UpdateTime(At(1.5f));
    note->UpdateTime(At(2.0f));
    EXPECT_TRUE(Listed(note));
    // Two updates inside the span list the note once.
    EXPECT_EQ(m_client->activeNotes().size(), 1u);
    // 3.5 is past the end. Clearing m_added matters as well, since the note is listed again
    // further down.
    note->TimeChangedNotActive(At(3.5f));
    EXPECT_FALSE(Listed(note));
    EXPECT_FALSE(note->m_added);

    note->UpdateTime(At(1.5f));
    // Enable(false) takes a listed note down; SetEnabled(false) then keeps an update within the
    // span from listing it again.
    note->Enable(false);
    EXPECT_FALSE(Listed(note));
    note->SetEnabled(false);
    note->UpdateTime(At(1.6f));
    EXPECT_FALSE(Listed(note));
    note->SetEnabled(true);

    // Disabling the scene's global data takes down the notes of the current mode.
    note->UpdateTime(At(1.5f));
    ASSERT_TRUE(Listed(note));
    m_scene.Enable(false, nullptr);
    EXPECT_FALSE(Listed(note));

    note->UpdateTime(At(1.5f));
    ASSERT_TRUE(Listed(note));
    m_mode.Unload();
    // Only the address is compared here, so the note itself is not read after its mode was
    // unloaded.
    EXPECT_FALSE(Listed(note));
    EXPECT_TRUE(m_client->activeNotes().empty());
}

}  // namespace
