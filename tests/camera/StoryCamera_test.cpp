/*
 * Drives story cameras, their timeline events and the camera registry through a booted game, then
 * compares the resulting offsets, fades and main camera pose with expected values. The shared
 * fixture owns the cameras and a story mode that holds each camera's event list. A test adds
 * events through the fixture's helpers, moves the main timeline to a time, then either calls an
 * event directly or ticks the camera, which gathers its events and pushes the result to the main
 * rendering camera. Registry tests go through the authoring client's manager, which decides which
 * camera has main control. The game's current mode and the scene-transition flag outlive a single
 * call, so teardown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "camera/BlockCamera.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraHandheldEvent.h"
#include "camera/CameraInstance.h"
#include "camera/CameraLookAtFollowPathEvent.h"
#include "camera/CameraShakeEvent.h"
#include "camera/CameraSurroundView.h"
#include "camera/CameraTransitionEvent.h"
#include "camera/CameraUtils.h"
#include "camera/FablewickCameraManager.h"
#include "camera/WorkspaceCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/reflect/Value.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameModeManager.h"
#include "storydata/BezierPath3D.h"
#include "storydata/ModeObject.h"
#include "storydata/Path3D.h"
#include "support/AllocationCounter.h"
#include "tests/timeline/TimelineFixture.h"
#include "tools/PlotloomClient.h"

namespace {

using PlotloomData::CameraHandheldEvent;
using PlotloomData::CameraInstance;
using PlotloomData::CameraShakeEvent;
using PlotloomData::CameraTransitionEvent;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;
using Control = CameraInstance::eCameraControl;
using Mode = FablewickCameraManager::eCameraMode;

// Absorbs float rounding in computed poses. Where a value must be passed on or held unchanged, the
// tests use EXPECT_EQ instead.
constexpr float c_tolerance = 1e-5f;

// Compares axis by axis, so a failure names the component that is off. The tolerance applies to
// each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = c_tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A booted game with the main timeline, a main rendering camera, an authoring client and a story mode
// whose event lists the cameras use.
class StoryCameraTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on to use an engine that may not have booted.
        if (HasFatalFailure())
            return;
        QuorvEngine::Entity* eye = QuorvEngine::Entity::Create("MainEye", m_engine->entryScene());
        m_mainCamera = eye->AddComponent<QuorvEngine::Camera>();
        BrimorMainCamera::SetMain(m_mainCamera);
        QuorvEngine::Entity* tools = QuorvEngine::Entity::Create("Tools", m_engine->entryScene());
        m_client = tools->AddComponent<PlotloomClient>();
        m_mode.nodeName = "Pier";
        // The graph receives the address of a fixture member, so it must be cleared again before
        // the fixture is destroyed.
        m_graph->m_currentMode = &m_mode;
    }
    void TearDown() override
    {
        // Done before the base teardown, while the graph can still be reached, so that it does not
        // keep pointing at this fixture's mode.
        m_graph->m_currentMode = nullptr;
        // This flag is static. Left set by one test, it would make cameras in later tests keep an
        // old fade where they are expected to clear it.
        CameraInstance::m_sceneTransition = false;
        TimelineFixture::TearDown();
    }

    // Creates a camera owned by the fixture and gives it an empty event list in the mode, so it
    // can be ticked before it has events. The id is built from the name, so two cameras in one
    // test need different names.
    CameraInstance* Camera(const std::string& name)
    {
        m_cameras.push_back(std::make_unique<CameraInstance>());
        // The raw pointer stays valid when more cameras are added: the vector may move its
        // unique_ptrs, but not the cameras they own.
        CameraInstance* camera = m_cameras.back().get();
        camera->nodeName = name;
        camera->uniqueId = name + "-id";
        m_mode.timelineEventsPerSceneObject.try_emplace(camera);
        return camera;
    }

    // Builds an event of any type, ties it to the mode and the camera, and appends it to that
    // camera's list. List order matters to the callers: the fade test expects the colour of the
    // event added first.
    template <class T>
    T* Event(CameraInstance* camera, float start, float duration)
    {
        auto event = std::make_unique<T>();
        event->startTime = start;
        event->duration = duration;
        event->mode = &m_mode;
        event->uniqueId = "event-" + std::to_string(m_nextId++);
        event->SetOwner(camera);
        // Taken before the move below, which leaves the unique_ptr empty. The mode owns the event
        // from then on, and the caller only borrows it.
        T* raw = event.get();
        m_mode.timelineEventsPerSceneObject[camera].push_back(std::move(event));
        return raw;
    }

    // Sets only the x magnitude, which is why the sampling test can demand exactly zero on y and
    // z.
    CameraShakeEvent* Shake(CameraInstance* camera, float start, float duration, int32_t rate, float xMagnitude)
    {
        CameraShakeEvent* shake = Event<CameraShakeEvent>(camera, start, duration);
        shake->SetTimesPerSecond(rate);
        shake->xMagnitude = xMagnitude;
        return shake;
    }

    // Moves the timeline without touching a camera, so a test can call one event or UpdateShake by
    // itself at a chosen time.
    void MainAt(float time, TimelineGamePlayState state = TimelineGamePlayState::Play)
    {
        m_main->UpdateSceneTime(time, state);
    }

    // One tick of the camera at the main timeline's time.
    void Tick(CameraInstance* camera, float time)
    {
        MainAt(time);
        // Both calls get the timeline state set just above. TimeChanged comes first, so that
        // PostTimeChange works with the events' values for this time.
        camera->TimeChanged(m_main->CurrentTimelineInfo());
        camera->PostTimeChange(m_main->CurrentTimelineInfo());
    }

    Vector3 MainPosition() const { return m_mainCamera->transform()->position(); }

    // The static FablewickCameraManager calls in the tool camera test act on this same manager:
    // the workspace camera chosen here is the one they return and edit.
    FablewickCameraManager& Registry() { return m_client->camMgr; }

    QuorvEngine::Camera* m_mainCamera = nullptr;
    PlotloomClient* m_client = nullptr;
    // Owns the events, while the graph holds only its address. The event lists are keyed by camera
    // pointer.
    DataEditor::ModeObject m_mode;
    std::vector<std::unique_ptr<CameraInstance>> m_cameras;
    int32_t m_nextId = 0;
};

// --- shake events ---

TEST_F(StoryCameraTest, ShakeSamplesWholeSecondsAndHoldsOverTheLastInterval)
{
    CameraInstance* camera = Camera("Cam");
    // Sampling counts whole seconds only. 0.9 s contains none, so there are no samples even though
    // ten per second are asked for, and the offset stays zero.
    CameraShakeEvent* shortShake = Shake(camera, 0.0f, 0.9f, 10, 0.4f);
    MainAt(0.45f);
    shortShake->GenerateShakeOffsets();
    EXPECT_TRUE(shortShake->sequence().empty());
    ExpectNear(shortShake->currentShake, Vector3());

    CameraShakeEvent* shake = Shake(camera, 0.0f, 2.5f, 10, 0.4f);
    // Both 2.5 and 2.0 contain two whole seconds, so at rate 10 either length gives 2 * 10 = 20
    // samples.
    shake->duration = 2.0f;
    MainAt(0.25f);
    shake->GenerateShakeOffsets();
    // A copy, so the later checks compare against these values whatever the event does with its
    // own sequence.
    const std::vector<Vector3> samples = shake->sequence();
    ASSERT_EQ(samples.size(), 20u);
    for (const Vector3& sample : samples)
    {
        // The magnitude is the full width of the swing: 0.4 allows 0.2 to either side of zero.
        EXPECT_LE(std::fabs(sample.x), 0.2f + c_tolerance);
        EXPECT_EQ(sample.y, 0.0f);
        EXPECT_EQ(sample.z, 0.0f);
    }
    // Time 0.25 at ten samples a second is position 2.5, halfway between samples 2 and 3. The
    // wider tolerance allows for rounding in that fraction, which scales the gap between the
    // samples.
    ExpectNear(shake->currentShake, (samples[2] + samples[3]) * 0.5f, 1e-4f);

    MainAt(1.85f);
    shake->GenerateShakeOffsets();
    const Vector3 reached = shake->currentShake;
    // Position 18.5 lies in the last interval that has a sample at both ends.
    ExpectNear(reached, (samples[18] + samples[19]) * 0.5f, 1e-4f);
    // From 1.9 on, the position is 19 or more and there is no sample 20 to blend towards. The
    // offset keeps the last value computed, here the one from 1.85, and does not jump to sample
    // 19.
    for (float t : {1.9f, 1.95f, 2.0f})
    {
        MainAt(t);
        shake->GenerateShakeOffsets();
        ExpectNear(shake->currentShake, reached);
    }

    // Once inactive, the tick puts the offset back to zero.
    MainAt(2.5f);
    shake->TimeChangedNotActive(m_main->CurrentTimelineInfo());
    ExpectNear(shake->currentShake, Vector3());
}

TEST_F(StoryCameraTest, ShakeRegeneratesOnlyWhenItsSampleParametersChange)
{
    CameraInstance* camera = Camera("Cam");
    CameraShakeEvent* shake = Shake(camera, 0.0f, 2.0f, 10, 0.4f);
    MainAt(0.5f);
    shake->GenerateShakeOffsets();
    const std::vector<Vector3> first = shake->sequence();

    // The overall magnitude is not part of what the samples are built from, so changing it must
    // leave the random sequence as it was. Changing xMagnitude below does rebuild it, with the
    // same count because duration and rate are unchanged.
    shake->SetMagnitude(3.0f);
    shake->GenerateShakeOffsets();
    EXPECT_EQ(shake->sequence(), first);

    shake->xMagnitude = 0.8f;
    shake->GenerateShakeOffsets();
    EXPECT_NE(shake->sequence(), first);
    EXPECT_EQ(shake->sequence().size(), 20u);
}

TEST_F(StoryCameraTest, ShakeWithBadDurationOrRateHasNoSamples)
{
    CameraInstance* camera = Camera("Cam");
    struct Case
    {
        float duration;
        int32_t rate;
    };
    // 3.4e38 is finite but far too large for its whole seconds times the rate to fit an integer
    // count, so a check for infinity or NaN alone would not cover it. Negative and zero rates must
    // also end with no samples and no offset.
    for (const Case& c : {Case{-2.0f, 10}, Case{std::numeric_limits<float>::quiet_NaN(), 10},
                          Case{std::numeric_limits<float>::infinity(), 10}, Case{3.4e38f, 10}, Case{2.0f, -10}, Case{2.0f, 0}})
    {
        CameraShakeEvent* shake = Shake(camera, 0.0f, c.duration, c.rate, 0.4f);
        MainAt(0.5f);
        shake->GenerateShakeOffsets();
        EXPECT_TRUE(shake->sequence().empty()) << c.duration << " " << c.rate;
        ExpectNear(shake->currentShake, Vector3());
    }
}

// --- handheld events ---

TEST_F(StoryCameraTest, HandheldWithoutPositionSpeedSwaysOnlyRotationAndRepeatsWhenScrubbed)
{
    CameraInstance* camera = Camera("Cam");
    auto* handheld = Event<CameraHandheldEvent>(camera, 0.0f, 10.0f);
    // A magnitude alone gives no movement: no position speed is set, so the position offset must
    // stay zero while the rotation sways.
    handheld->SetPositionShakeMagnitude(Vector3(1.0f, 1.0f, 1.0f));
    handheld->SetRotationShakeSpeed(40.0f);
    handheld->SetRotationShakeMagnitude(Vector3(5.0f, 5.0f, 5.0f));

    std::vector<Vector3> forward;
    for (float t : {1.0f, 2.0f, 3.0f})
    {
        MainAt(t);
        handheld->GenerateShakeOffsets();
        ExpectNear(handheld->m_positionOffset, Vector3());
        forward.push_back(handheld->m_rotationOffset);
    }
    // Without this, a sway stuck at one value would also pass the replay check below.
    EXPECT_GT((forward[0] - forward[1]).magnitude(), 0.0f);
    // Scrubbed back, paused: the same times give the same sway.
    for (int32_t i = 2; i >= 0; --i)
    {
        // Index i was recorded at time i + 1, so the replay visits 3, 2 and 1 seconds. Matching
        // values show that the sway depends on the timeline time, not on the order of calls.
        MainAt(static_cast<float>(i + 1), TimelineGamePlayState::Pause);
        handheld->GenerateShakeOffsets();
        ExpectNear(handheld->m_rotationOffset, forward[static_cast<size_t>(i)]);
    }
}

TEST_F(StoryCameraTest, RandomisedHandheldHoldsStillOnAPausedUnsteppedTimeline)
{
    CameraInstance* camera = Camera("Cam");
    auto* handheld = Event<CameraHandheldEvent>(camera, 0.0f, 10.0f);
    handheld->randomizeShake = true;
    handheld->SetPositionShakeSpeed(30.0f);
    handheld->SetPositionShakeMagnitude(Vector3(1.0f, 2.0f, 3.0f));
    MainAt(1.0f);
    Frames(1);
    handheld->GenerateShakeOffsets();
    MainAt(1.0f, TimelineGamePlayState::Pause);
    // The repeated call makes the latest update one with no change in time or state, which is the
    // paused, unstepped condition under test.
    MainAt(1.0f, TimelineGamePlayState::Pause);
    handheld->GenerateShakeOffsets();
    const Vector3 held = handheld->m_positionOffset;
    const float clock = handheld->m_interalRandomizedTime;
    // Engine frames pass while the timeline stands still. The event's randomised clock must not
    // advance with them, so both the clock and the offset stay as they were.
    Frames(3);
    handheld->GenerateShakeOffsets();
    EXPECT_EQ(handheld->m_interalRandomizedTime, clock);
    ExpectNear(handheld->m_positionOffset, held);
}

// --- the camera's shake, pushes and fades ---

TEST_F(StoryCameraTest, WithoutShakeTheMainCameraSitsExactlyAtTheKeyedPose)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    camera->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    camera->SetLocalRotation(Quaternion::Euler(10.0f, 20.0f, 0.0f));
    Tick(camera, 1.0f);
    // Exact on purpose: with no shake events, the push must not add even a rounding error to the
    // keyed pose.
    EXPECT_EQ(MainPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_mainCamera->transform()->localRotation(), camera->localRotation());
    EXPECT_TRUE(camera->CheckControllableValuesMatch(m_mainCamera, nullptr));
    EXPECT_FALSE(camera->CheckControllableValuesMatch(nullptr, nullptr));
}

TEST_F(StoryCameraTest, ShakesAreWeightedByCrossFade)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    CameraShakeEvent* a = Shake(camera, 0.0f, 2.0f, 10, 0.4f);
    CameraShakeEvent* b = Shake(camera, 0.0f, 2.0f, 10, 0.4f);

    Tick(camera, 0.25f);
    // The two events start with equal cross-fade weights, so the weighted result is their plain
    // average.
    ExpectNear(camera->currentShakePosition(), (a->currentShake + b->currentShake) / 2.0f);
    ExpectNear(MainPosition(), camera->localPosition() + camera->currentShakePosition());

    // With one weight at zero the result must be all of the other shake, not half of it, so the
    // sum is divided by the total weight and not by the number of events. The next tick uses a new
    // time because the camera does not recompute its shake for a time it has already handled.
    b->m_crossFade = 0.0f;
    Tick(camera, 0.35f);
    ExpectNear(camera->currentShakePosition(), a->currentShake);
}

TEST_F(StoryCameraTest, UpdateShakeComputesOncePerTimeUnlessForced)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    CameraShakeEvent* shake = Shake(camera, 0.0f, 2.0f, 10, 0.4f);
    MainAt(0.25f);
    camera->UpdateShake(0.25f, false);
    const Vector3 first = camera->currentShakePosition();
    // A hundred times the old width, so a recomputed shake could not pass for the old one. The
    // unforced call at the same time must still return the earlier result.
    shake->xMagnitude = 40.0f;
    camera->UpdateShake(0.25f, false);
    EXPECT_EQ(camera->currentShakePosition(), first);
    camera->UpdateShake(0.25f, true);
    EXPECT_NE(camera->currentShakePosition(), first);
}

TEST_F(StoryCameraTest, FreeRoamAndCustomisationLeaveTheMainCameraAlone)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    for (eGameMode mode : {eGameMode::kFreeRoam, eGameMode::kCustomization})
    {
        ASSERT_TRUE(m_master->m_gameModeManager->SetMode(mode));
        // Placed away from the story camera's own position, so any push in these modes would show
        // as a move to (1, 0, 0).
        m_mainCamera->transform()->SetPosition(Vector3(7.0f, 7.0f, 7.0f));
        camera->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
        camera->PostTimeChange(m_main->CurrentTimelineInfo());
        EXPECT_EQ(MainPosition(), Vector3(7.0f, 7.0f, 7.0f));
    }
}

TEST_F(StoryCameraTest, FadesAverageTheActiveTransitionsInTheFirstOnesColour)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    const float values[] = {1.0f, 0.5f, 0.0f};
    const QuorvEngine::Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    std::vector<CameraTransitionEvent*> transitions;
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* transition = Event<CameraTransitionEvent>(camera, 0.0f, 2.0f);
        transition->fadeValue = values[i];
        transition->fadeColor = colours[i];
        transitions.push_back(transition);
    }
    Tick(camera, 1.0f);
    // (1.0 + 0.5 + 0.0) / 3 = 0.5. The colours are not mixed: the first transition's red is used
    // as it is.
    EXPECT_FLOAT_EQ(camera->fadeValue, 0.5f);
    EXPECT_EQ(camera->fadeColor, QuorvEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // None active: back to clear black every tick, unless a scene change keeps the last fade.
    Tick(camera, 3.0f);
    EXPECT_EQ(camera->fadeValue, 0.0f);
    EXPECT_EQ(camera->fadeColor, QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Brings the fade back to 0.5 and red, since the tick before cleared it. The flag then has
    // something to preserve when time moves past the events' end at 2.0.
    Tick(camera, 1.0f);
    CameraInstance::m_sceneTransition = true;
    Tick(camera, 3.0f);
    EXPECT_FLOAT_EQ(camera->fadeValue, 0.5f);
    EXPECT_EQ(camera->fadeColor, QuorvEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // The code-driven override joins only in the tick its flag is up.
    CameraInstance::m_sceneTransition = false;
    camera->m_camTransOverride->fadeValue = 1.0f;
    camera->m_usedCameraTransOverrideThisFrame = true;
    Tick(camera, 3.0f);
    EXPECT_EQ(camera->fadeValue, 1.0f);
    // The tick itself lowers the flag, so code that wants the override to last must raise it again
    // before each tick. The following tick shows the fade back at zero.
    EXPECT_FALSE(camera->m_usedCameraTransOverrideThisFrame);
    Tick(camera, 3.0f);
    EXPECT_EQ(camera->fadeValue, 0.0f);
}

TEST_F(StoryCameraTest, PushesFollowControlAndSkipTheUnpushedProperties)
{
    CameraInstance* camera = Camera("Cam");
    // Pins the size of the property push table, so adding or removing an entry means updating this
    // number.
    EXPECT_EQ(CameraInstance::s_setFuncs().size(), 33u);
    camera->SetControlMode(Control::kMain);
    const float near = m_mainCamera->nearClipPlane;
    const float far = m_mainCamera->farClipPlane;
    camera->clippingNear = 3.0f;
    camera->clippingFar = 9.0f;
    camera->renderBeforeAlpha = true;
    // These names can be announced but do not reach the main camera, so its clip planes must keep
    // the values read above.
    for (const char* name : {"clippingNear", "clippingFar", "renderBeforeAlpha"})
        camera->PropertyChanged(name);
    EXPECT_EQ(m_mainCamera->nearClipPlane, near);
    EXPECT_EQ(m_mainCamera->farClipPlane, far);

    // Already in main control: nothing is pushed again.
    m_mainCamera->transform()->SetPosition(Vector3(5.0f, 5.0f, 5.0f));
    camera->SetControlMode(Control::kMain);
    EXPECT_EQ(MainPosition(), Vector3(5.0f, 5.0f, 5.0f));

    // A keyed write announces the property, which reaches the main camera at once.
    camera->SetAttribute("localPosition", QuorvEngine::Value(Vector3(4.0f, 0.0f, 0.0f)), -1);
    EXPECT_EQ(MainPosition(), Vector3(4.0f, 0.0f, 0.0f));
    // Focal length has no field of its own on this check: it arrives converted to a field of view,
    // so the test looks for a change there.
    const float fov = m_mainCamera->fieldOfView;
    camera->SetAttribute("focalLength", QuorvEngine::Value(18.0f), -1);
    EXPECT_NE(m_mainCamera->fieldOfView, fov);

    // Suppressed while the authoring navigation writes the camera, and in kNone.
    camera->m_updatingFromCamNav = true;
    camera->SetAttribute("localPosition", QuorvEngine::Value(Vector3(6.0f, 0.0f, 0.0f)), -1);
    EXPECT_EQ(MainPosition(), Vector3(4.0f, 0.0f, 0.0f));
    camera->m_updatingFromCamNav = false;
    camera->SetControlMode(Control::kNone);
    camera->SetAttribute("localPosition", QuorvEngine::Value(Vector3(8.0f, 0.0f, 0.0f)), -1);
    EXPECT_EQ(MainPosition(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(StoryCameraTest, WarmTickWithShakesAllocatesNothing)
{
    CameraInstance* camera = Camera("Cam");
    camera->SetControlMode(Control::kMain);
    for (int32_t i = 0; i < 2; ++i)
    {
        Shake(camera, 0.0f, 10.0f, 10, 0.4f);
        auto* handheld = Event<CameraHandheldEvent>(camera, 0.0f, 10.0f);
        handheld->SetPositionShakeSpeed(20.0f);
        handheld->SetPositionShakeMagnitude(Vector3(0.1f, 0.1f, 0.1f));
        handheld->SetRotationShakeSpeed(20.0f);
        handheld->SetRotationShakeMagnitude(Vector3(1.0f, 1.0f, 1.0f));
    }
    Event<CameraTransitionEvent>(camera, 0.0f, 10.0f)->fadeValue = 0.3f;
    // Two ticks at different times let samples and buffers be built before counting starts. The
    // measured tick uses a third time, so the shakes are really recomputed and not skipped as
    // already done.
    Tick(camera, 1.0f);
    Tick(camera, 1.1f);
    // The timeline moves and its info is copied outside the counted block, so only the camera's
    // two calls are measured.
    MainAt(1.2f);
    const Timeline::TimelineInfo info = m_main->CurrentTimelineInfo();
    // The test's call log writes down every fade handed on; the game keeps no such log.
    CallRecorder::Install(nullptr);
    int64_t allocations = 0;
    {
        BrimorTest::AllocationCounter counter;
        camera->TimeChanged(info);
        camera->PostTimeChange(info);
        // Read before the counter goes out of scope, and before the assertions, which may allocate
        // themselves.
        allocations = counter.count();
    }
    CallRecorder::Install(const_cast<std::vector<std::string>*>(&m_calls.Calls()));
    EXPECT_EQ(allocations, 0);
    // Shows that the counted tick really had shake to work on, since a camera that skipped its
    // events would also allocate nothing.
    EXPECT_NE(camera->currentShakePosition(), Vector3());
}

// --- the registry ---

TEST_F(StoryCameraTest, RegistrySwitchesControlBetweenSceneCameras)
{
    CameraInstance* a = Camera("A");
    CameraInstance* b = Camera("B");
    Registry().ActivateCamera(a);
    // No camera mode is chosen yet, so nothing is active. The registry still remembers the
    // activated camera, which takes control as soon as scene mode is selected.
    EXPECT_EQ(Registry().GetActiveCamera(), nullptr);

    Registry().ToggleCameraMode(Mode::kScene, "", false);
    EXPECT_EQ(Registry().GetActiveCamera(), a);
    EXPECT_EQ(a->controlMode(), Control::kMain);
    b->SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
    b->focalLength = 35.0f;
    Registry().ActivateCamera(b);
    EXPECT_EQ(a->controlMode(), Control::kNone);
    EXPECT_EQ(b->controlMode(), Control::kMain);
    // The position was set while b had no control. Gaining control must push the values it already
    // holds, without waiting for a tick.
    EXPECT_EQ(MainPosition(), Vector3(0.0f, 3.0f, 0.0f));

    Registry().ActivateCamera(nullptr);
    EXPECT_EQ(b->controlMode(), Control::kNone);
    EXPECT_EQ(Registry().GetActiveCamera(), nullptr);
}

// The surround factor shows at once: the current story camera pushes its values again, lens included.
TEST_F(StoryCameraTest, SurroundViewRefreshesTheCurrentStoryCamera)
{
    CameraInstance* camera = Camera("Cam");
    camera->focalLength = 35.0f;
    Registry().ToggleCameraMode(Mode::kScene, "", false);
    Registry().ActivateCamera(camera);
    const float wide = m_mainCamera->fieldOfView;
    auto* view = QuorvEngine::Entity::Create("Surround", m_engine->entryScene())->AddComponent<CameraSurroundView>();
    view->surroundViewFOVPercent = 0.5f;

    m_mainCamera->transform()->SetPosition(Vector3(9.0f, 9.0f, 9.0f));
    CameraSurroundView::SetCameraSurroundViewMode(true);
    EXPECT_EQ(CameraUtils::SurroundViewFOVPercent, 0.5f);
    EXPECT_NE(m_mainCamera->fieldOfView, wide);
    EXPECT_EQ(MainPosition(), camera->localPosition()) << "the camera's values were applied";
    CameraSurroundView::SetCameraSurroundViewMode(false);
    EXPECT_FLOAT_EQ(m_mainCamera->fieldOfView, wide);
}

TEST_F(StoryCameraTest, RegistryKeepsTheOldSpecificCameraForAnUnknownId)
{
    CameraInstance* pick = Camera("Pick");
    // Specific mode finds its camera by id among the registered objects, so registration has to
    // come before the toggle.
    DataEditor::EditableDataObjectManager::RegisterObject(pick);
    Registry().ToggleCameraMode(Mode::kSpecific, pick->uniqueId, false);
    EXPECT_EQ(Registry().GetActiveCamera(), pick);
    EXPECT_EQ(pick->controlMode(), Control::kMain);
    Registry().ToggleCameraMode(Mode::kSpecific, "nobody", false);
    EXPECT_EQ(Registry().GetActiveCamera(), pick);
    // The unknown id leaves the old camera as the active one but takes away its control, so the
    // active camera and the controlling camera are not the same thing here.
    EXPECT_EQ(pick->controlMode(), Control::kNone);
    // Removes the entry while the camera still exists, ahead of its destruction below.
    DataEditor::EditableDataObjectManager::UnregisterObject(pick);

    // A camera that goes away is never kept.
    m_cameras.clear();
    EXPECT_EQ(Registry().specCamera(), nullptr);
    EXPECT_EQ(Registry().GetActiveCamera(), nullptr);
}

TEST_F(StoryCameraTest, PictureInPictureChoiceAloneChangesOnlyItsMode)
{
    Registry().ToggleCameraMode(Mode::kScene, "", true);
    EXPECT_EQ(Registry().pipCamMode, Mode::kScene);
    // The last argument of the toggle directs the choice to picture-in-picture, and the main mode
    // stays without a value.
    EXPECT_FALSE(Registry().camMode.has_value());
    EXPECT_EQ(Registry().pipCameraInstance(), nullptr);
    CameraInstance* shown = Camera("Shown");
    Registry().ActivateCamera(shown);
    EXPECT_EQ(Registry().pipCameraInstance(), shown);
}

TEST_F(StoryCameraTest, RegistryToolCamerasAndHandEdits)
{
    Registry().CreateWorkspaceCameras("ws-1", "block-1");
    auto* workspace = Registry().workspaceCamera.get();
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->focalLength, 24.0f);
    EXPECT_EQ(DataEditor::EditableDataObjectManager::GetRegisteredObject("ws-1"), workspace);
    EXPECT_TRUE(Registry().blockCamera->orthographic);
    ExpectNear(Registry().blockCamera->localRotation() * Vector3::forward, Vector3(0.0f, -1.0f, 0.0f));

    workspace->focalLength = 70.0f;
    // Creating again under the same id resets the existing camera to its defaults, which undoes
    // the 70 set above. A new id also keeps the object but moves its registration, so the pointer
    // held here remains valid throughout.
    Registry().CreateWorkspaceCamera("ws-1");
    EXPECT_EQ(workspace->focalLength, 24.0f);
    Registry().CreateWorkspaceCamera("ws-2");
    EXPECT_EQ(Registry().workspaceCamera.get(), workspace);
    EXPECT_EQ(DataEditor::EditableDataObjectManager::GetRegisteredObject("ws-2"), workspace);
    EXPECT_EQ(DataEditor::EditableDataObjectManager::GetRegisteredObject("ws-1"), nullptr);

    Registry().ToggleCameraMode(Mode::kWorkspace, "", false);
    EXPECT_EQ(FablewickCameraManager::GetActiveCameraInstance(), workspace);
    FablewickCameraManager::SetActiveCameraOrthographicSize(0.01f);
    // The requested 0.01 is raised to the smallest allowed size, 0.1.
    EXPECT_EQ(workspace->orthographicSize(), 0.1f);

    // Pitched down, then yawed by 90 degrees: about world up, or about the camera's own up.
    const Quaternion pitched = Quaternion::Euler(45.0f, 0.0f, 0.0f);
    FablewickCameraManager::SetActiveCameraLocalRotation(pitched);
    FablewickCameraManager::RotateActiveCamera(Vector3(0.0f, 90.0f, 0.0f), QuorvEngine::Space::kWorld);
    // Turning about world up keeps the 45 degree downward pitch and only changes the heading.
    ExpectNear(workspace->localRotation() * Vector3::forward, Quaternion::Euler(0.0f, 90.0f, 0.0f) * (pitched * Vector3::forward));
    // Starts again from the same pitch, because the first rotation has already changed the camera.
    FablewickCameraManager::SetActiveCameraLocalRotation(pitched);
    FablewickCameraManager::RotateActiveCamera(Vector3(0.0f, 90.0f, 0.0f), QuorvEngine::Space::kSelf);
    // Turning about the camera's own up leaves that axis in place and swings the view a quarter
    // turn to its former right. Pitching does not tilt the right axis, so the view ends up level.
    ExpectNear(workspace->localRotation() * Vector3::up, pitched * Vector3::up);
    ExpectNear(workspace->localRotation() * Vector3::forward, pitched * Vector3::right);
}

// --- follow-path queries ---

TEST_F(StoryCameraTest, FollowPathAnswersOnThePathAndZeroWithoutOne)
{
    PlotloomData::CameraLookAtFollowPathEvent event;
    event.startTime = 1.0f;
    Vector3 position;
    Vector3 direction;
    // With no path the query reports failure, and the position-only form falls back to zero.
    EXPECT_FALSE(event.GetPositionAndDirectionAtTime(1.0f, position, direction));
    ExpectNear(event.GetPositionAtTime(1.0f), Vector3());

    DataEditor::Path3D path;
    path.bezier = std::make_unique<DataEditor::BezierPath3D>(Vector3(0, 0, 0), Vector3(3, 0, 0));
    event.pathToFollow = &path;
    // At the start time a zero duration would make progress 0 / 0. The event must answer with the
    // path's end, parameter 1, instead of letting NaN through.
    event.duration = 0.0f;
    const Vector3 end = event.GetPositionAtTime(1.0f);
    EXPECT_FALSE(std::isnan(end.x));
    path.GetPointPosWorldSpace(1.0f, position, direction);
    ExpectNear(end, position);
    event.duration = 2.0f;
    // Progress is (2.0 - 1.0) / 2.0 = 0.5, so the answer must match the path's own point at 0.5.
    EXPECT_TRUE(event.GetPositionAndDirectionAtTime(2.0f, position, direction));
    Vector3 half;
    Vector3 halfDirection;
    path.GetPointPosWorldSpace(0.5f, half, halfDirection);
    ExpectNear(position, half);
}

}  // namespace
