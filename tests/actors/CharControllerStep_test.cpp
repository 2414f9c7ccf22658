/*
 * Drives the player character through whole game frames and checks how stick, keys, tap
 * navigation, walls, camera and idle behaviours affect its walking. The fixture boots a game,
 * builds a navigation square and a walk set, and registers two fake sticks; a test then sets their
 * axes or scripts input, runs frames and reads the controller's fields and position. Some checks
 * skip the frame loop and call a single controller method. The camera's yaw turns stick directions
 * into world directions, so tests that need a steady heading first lock, halt or disable it. The
 * stick manager, navigation mesh, tap events and hotspot flag are global, so what a test leaves in
 * them would outlast it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBehaviorComponent.h"
#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "foundation/json/JsonSerializer.h"
#include "game/master/GameModeManager.h"
#include "online/HalvardGameConfig.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/WalkScene.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/RootMotionData.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/IThumbstick.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/TapNavigation.h"

namespace {

using namespace QuorvEngine;
using Slot = CharAnimSet::eCharMoveAnim;

// A touch stick standing in for the pad: the movement stick, and the jog trigger on the second one.
class TestStick : public IThumbstick
{
public:
    // The keys are fixed for the stick's life. Only x and y change, and the next read returns
    // exactly what was last written, with no smoothing or dead zone here.
    TestStick(eJoystickKey horizontal, eJoystickKey vertical) : m_horizontal(horizontal), m_vertical(vertical) {}
    eJoystickKey GetHorizontalKey() override { return m_horizontal; }
    float GetHoriztonalAxisValue() override { return x; }
    eJoystickKey GetVerticalKey() override { return m_vertical; }
    float GetVerticalAxisValue() override { return y; }
    float x = 0;
    float y = 0;

private:
    eJoystickKey m_horizontal;
    eJoystickKey m_vertical;
};

// The controller with its frame step in reach, so that one step can be measured on its own.
class TestController : public CharController
{
public:
    // Runs one Update without going through the engine's frame loop, so the camera, the animation
    // and other components get no turn in between.
    void Step() { Update(); }
};

// A booted game in free roam with its follow camera, a 10 m square of navigation mesh, and the player
// character in its middle with a default set whose walks move forward by root motion.
class CharControllerStepTest : public GameMasterFixture
{
protected:
    // A failed ASSERT in here returns early. The test body is then skipped but TearDown still
    // runs, so it has to cope with a half-built fixture.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        m_camera = Entity::Create("Follow", m_engine->entryScene())->AddComponent<FollowCamera>();
        m_master->OverrideFollowCam(m_camera);

        Scene* scene = m_engine->entryScene();
        // Also fills m_edgeX, the x of the mesh's edge on the +X side, from which the wall tests
        // measure their start positions.
        ASSERT_TRUE(BrimorTest::BuildWalkSquare(scene, m_edgeX));
        // m_walk owns the set and is a fixture member, so the set lives until after TearDown,
        // longer than the test needs it.
        m_walk = std::make_unique<BrimorTest::ForwardWalkSet>();
        CharAnimSet* set = m_walk->set;
        Entity* rig = Entity::Create("Quenna", scene);
        // The rig is inactive while the component is added, so the default set is already assigned
        // when the controller becomes active.
        rig->SetActive(false);
        m_controller = rig->AddComponent<TestController>();
        m_controller->m_DefaultAnimSet = set;
        rig->SetActive(true);
        // The manager is given the addresses of fixture members, so both sticks must be
        // unregistered before the fixture is destroyed.
        JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&m_stick);
        JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&m_jog);
        Frames(1);
    }
    void TearDown() override
    {
        // The manager may not exist if SetUp stopped early.
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        {
            pads->UnregisterDigitalThumbstick(&m_stick);
            pads->UnregisterDigitalThumbstick(&m_jog);
        }
        NavMesh::DropAll();
        GameMasterFixture::TearDown();
    }
    // Dereferences the entry without a check, so ask only for slots that the walk set fills; the
    // array can hold nulls.
    AnimationState& State(int32_t slot) const { return *m_controller->m_animStates[static_cast<size_t>(slot)]; }
    Vector3 Position() const { return m_controller->transform()->position(); }
    // Moves the agent and sets only the wanted rotation, leaving the visible yaw as it was.
    // WallFactor answers from this at once, with no frame in between.
    void Place(const Vector3& position, float yaw)
    {
        m_controller->m_navAgent->Warp(position);
        m_controller->m_targetRot = Quaternion::Euler(0, yaw, 0);
    }
    // z goes to the stick's vertical axis, so (0, 1) is a push straight ahead as the camera sees
    // it.
    void Stick(float x, float z)
    {
        m_stick.x = x;
        m_stick.y = z;
    }

    GameMaster* m_master = nullptr;
    FollowCamera* m_camera = nullptr;
    TestController* m_controller = nullptr;
    TestStick m_stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
    // The trigger is read as a horizontal axis, so m_jog.x = 1 holds the jog; the vertical axis
    // has no key.
    TestStick m_jog{eJoystickKey::kR2, eJoystickKey::kNone};
    float m_edgeX = 0;
    std::unique_ptr<BrimorTest::ForwardWalkSet> m_walk;
};

TEST(CharControllerWallTest, TheFactorFallsWithTheAngleToTheEdge)
{
    struct Case
    {
        float angle;
        bool sideBlocked;
        float factor;
    };
    // The slide runs from 15 to 85 degrees as 0.01 + 0.99 * (angle - 15) / 70. At 30 that is about
    // 0.222, at 50 it is 0.01 + 0.495 = 0.505. A blocked side turns the 30 degree case into a full
    // stop but leaves 50 and 170 unchanged.
    for (const Case& c : {Case{0, false, 0}, Case{14.9f, false, 0}, Case{30, true, 0}, Case{30, false, 0.01f + 0.99f * 15 / 70},
                          Case{50, false, 0.505f}, Case{50, true, 0.505f}, Case{90, false, 1}, Case{170, true, 1}})
        EXPECT_NEAR(CharController::WallFactorFromAngle(c.angle, c.sideBlocked), c.factor, 1e-5f) << c.angle;
    EXPECT_NEAR(CharController::WallFactorFromAngle(85, false), 1.0f, 1e-5f) << "clamped at the top of the slide";
}

// SetUp has already run one frame since the rig was activated, and that single frame has to be
// enough for all of this.
TEST_F(CharControllerStepTest, TheFirstFrameInstallsTheDefaultSetAndTheCharacterBecomesTheMain)
{
    ASSERT_TRUE(m_controller->CurrentAnimSet().IsValid());
    EXPECT_EQ(m_master->mainCharacter(), m_controller);
    EXPECT_TRUE(m_controller->Active());
    EXPECT_TRUE(CharController::CanWalk());
    EXPECT_TRUE(State(Slot::kIdle).enabled);
    EXPECT_EQ(m_controller->m_navAgent->angularSpeed, 240.0f);
    EXPECT_TRUE(m_controller->m_capsCollider->isTrigger());
    EXPECT_EQ(m_controller->m_capsCollider->height(), 2.0f);

    // Each block is lifted again before the next is set, so every refusal below has just one
    // cause.
    m_camera->m_isFreelook = true;
    EXPECT_FALSE(CharController::CanWalk());
    m_camera->m_isFreelook = false;
    m_master->m_gameModeManager->genericMovementBlock = true;
    EXPECT_FALSE(CharController::CanWalk());
    m_master->m_gameModeManager->genericMovementBlock = false;
    // In a hotspot's range, holding interact stands the character still.
    BrimorUI::s_inHotspotRange = true;
    EXPECT_TRUE(CharController::CanWalk());
    // The press lands on the next frame and the release two frames later, so the three single
    // frames below see the button go down, stay held and come up. Walking has to return on the
    // release frame itself.
    Input::script().At(Time::frameCount() + 1).MousePress(0).At(Time::frameCount() + 3).MouseRelease(0);
    Frames(1);
    EXPECT_FALSE(CharController::CanWalk()) << "down";
    Frames(1);
    EXPECT_FALSE(CharController::CanWalk()) << "held";
    Frames(1);
    EXPECT_TRUE(CharController::CanWalk()) << "released";
    // A static flag: left on, it would reach the tests that follow.
    BrimorUI::s_inHotspotRange = false;
    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    EXPECT_FALSE(CharController::CanWalk());
    EXPECT_FALSE(m_controller->Active());
}

TEST_F(CharControllerStepTest, AStickStraightIntoAnEdgeStopsAndASlantedOneSlowsWithoutJogging)
{
    // The edge lies towards +X, which is yaw 90. Yaw 90 therefore meets it at 0 degrees and yaw 40
    // at 50 degrees, the 0.505 case of the factor table. In the middle of the square the same yaw
    // gives 1.
    Place(Vector3(m_edgeX - 0.05f, 0, 0), 90);
    EXPECT_EQ(m_controller->WallFactor(), 0.0f);
    Place(Vector3(m_edgeX - 0.05f, 0, 0), 40);
    EXPECT_NEAR(m_controller->WallFactor(), 0.505f, 0.01f);
    Place(Vector3(0, 0, 0), 40);
    EXPECT_EQ(m_controller->WallFactor(), 1.0f);

    // Along the slant with the jog held: the slide factor settles at 0.505, the jog is dropped and the
    // walk progression holds at 1. The camera holds its heading (yaw 0) rather than swinging behind.
    m_camera->m_isPositionLocked = true;
    m_camera->Halt();
    Place(Vector3(m_edgeX - 0.05f, 0, -2), 40);
    // Yaw 0 is +Z, so x takes the sine and z the cosine: 40 degrees gives about (0.64, 0.77), a
    // full push along the slant.
    const float yaw = 40.0f * Mathf::Deg2Rad;
    Stick(std::sin(yaw), std::cos(yaw));
    m_jog.x = 1;
    // The multiplier needs some frames to settle near the wall factor. m_trigger has to read 0
    // although the jog stick is still held at 1.
    Frames(20);
    EXPECT_NEAR(m_controller->m_moveMultiplier, 0.505f, 0.02f);
    EXPECT_EQ(m_controller->m_trigger, 0.0f);
    EXPECT_EQ(m_controller->m_targetProgression, 1.0f);

    // Straight into the edge the character comes to a stop.
    Place(Vector3(m_edgeX - 0.05f, 0, 0), 90);
    Stick(1, 0);
    // With the camera at yaw 0, a stick to the right means world +X, straight into the edge.
    m_camera->transform()->SetLocalEulerAngles(Vector3(0, 0, 0));
    Frames(30);
    EXPECT_EQ(m_controller->m_moveMultiplier, 0.0f);
    const Vector3 stopped = Position();
    // The stick is still pushed, so these frames show that the stop holds under input and the
    // character does not creep along the edge.
    Frames(5);
    EXPECT_NEAR(Vector3::Distance(Position(), stopped), 0.0f, 1e-4f);
}

TEST_F(CharControllerStepTest, AWarmStepAlongAWallAllocatesNothing)
{
    // Walking along the edge on the right: the side traces hit, the forward ones do not.
    Place(Vector3(m_edgeX - 0.06f, 0, -3), 0);
    Stick(0, 1);
    Frames(20);
    // Makes sure the measured steps take the walking path; a standing character could pass the
    // count without testing it.
    ASSERT_GT(m_controller->m_currProgression, 1.0f);
    const Vector3 before = Position();
    // Constructed last, after the warm-up and the position read, so that only the steps are
    // counted.
    BrimorTest::AllocationCounter counter;
    for (int32_t step = 0; step < 10; ++step)
        m_controller->Step();
    EXPECT_EQ(counter.count(), 0);
    // Rules out steps that allocate nothing because they move nothing.
    EXPECT_GT(Position().z, before.z);
}

TEST_F(CharControllerStepTest, FacingFollowsTheCameraInWholeDegreesWithTheSidewaysBalance)
{
    // The fraction is cut, not rounded: 90.7 becomes 90, where rounding would give 91.
    m_camera->transform()->SetLocalEulerAngles(Vector3(0, 90.7f, 0));
    m_controller->CalculateAngle(Vector3(0, 0, 1));
    EXPECT_EQ(m_controller->m_targetTurn, 90.0f);
    EXPECT_NEAR(m_controller->m_targetRot.eulerAngles().y, 90.0f, 1e-3f);

    struct Case
    {
        float x;
        bool userControlled;
        float turn, rootYaw;
    };
    const float yaw = 90.0f;
    // With the camera at 90, a left stick gives 270 + 90 = 360, wrapped to 0, and the 20 degree
    // balance makes it -20. While the user controls the camera only the turn gets the balance and
    // the root rotation stays at 0. A right stick gives 180 with no balance.
    for (const Case& c : {Case{-1, false, std::fmod(270 + yaw, 360.0f) - 20, std::fmod(270 + yaw, 360.0f) - 20},
                          Case{-1, true, std::fmod(270 + yaw, 360.0f) - 20, std::fmod(270 + yaw, 360.0f)},
                          Case{1, false, std::fmod(90 + yaw, 360.0f), std::fmod(90 + yaw, 360.0f)}})
    {
        m_camera->m_userControlled = c.userControlled;
        m_controller->CalculateAngle(Vector3(0, 0, 0.5f));  // another direction first, so the next one counts
        m_controller->CalculateAngle(Vector3(c.x, 0, 0));
        EXPECT_FLOAT_EQ(m_controller->m_targetTurn, c.turn) << c.x << " " << c.userControlled;
        // Compares directions instead of Euler angles, because -20 and 340 are the same rotation
        // but different numbers. m_targetTurn itself stays at -20, unwrapped.
        const Vector3 along = m_controller->m_targetRot * Vector3::forward;
        const float rad = c.rootYaw * Mathf::Deg2Rad;
        EXPECT_NEAR(along.x, std::sin(rad), 1e-4f);
        EXPECT_NEAR(along.z, std::cos(rad), 1e-4f);
    }

    // Walking by stick: the character moves along the wanted yaw (camera held at 0, stick to the left;
    // switched off, the camera does not swing round behind the walk).
    m_camera->SetEnabled(false);
    m_camera->m_userControlled = false;
    m_camera->transform()->SetLocalEulerAngles(Vector3::zero);
    const Vector3 start = Position();
    Stick(-1, 0);
    Frames(15);
    const Vector3 moved = Position() - start;
    // Without a real move the heading below would mean nothing.
    ASSERT_GT(moved.magnitude(), 0.1f);
    // x comes before z because yaw 0 is +Z. A left stick is 270 less the balance of 20, so 250,
    // and atan2 answers between -180 and 180, where that heading reads -110.
    const float heading = std::atan2(moved.x, moved.z) * Mathf::Rad2Deg;
    EXPECT_NEAR(heading, 270.0f - 20.0f - 360.0f, 1.0f);
}

TEST_F(CharControllerStepTest, AfterAStopTheStickWaitsUntilTheWalksHaveFaded)
{
    Stick(0, 1);
    Frames(10);
    // The walk needs real weight before the stop, or there would be nothing to fade.
    ASSERT_GT(State(Slot::kWalk).weight, 0.5f);
    Stick(0, 0);
    Frames(1);
    EXPECT_TRUE(m_controller->m_isStillFadingIdle);
    Stick(0, 1);
    Frames(3);
    EXPECT_TRUE(m_controller->m_isStillFadingIdle);
    EXPECT_EQ(m_controller->m_currProgression, 0.0f) << "input is ignored while the walks fade";
    int32_t frames = 0;
    // The lock is tested first, so frames holds the number of frames run when it lifts. If it
    // never lifts, the loop ends with frames at 61 and the upper bound below fails instead of the
    // test hanging.
    while (m_controller->m_isStillFadingIdle && frames++ < 60)
        Frames(1);
    // The full walk fades from above 0.5 at 2 a second; the frame the lock lifts walks again at once.
    EXPECT_GE(frames, 6);
    EXPECT_LT(frames, 60);
    EXPECT_GT(m_controller->m_currProgression, 0.0f);
    // Walking starts over from the slow slot, although kWalk carried most of the weight before the
    // stop.
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kWalkSlow);
}

TEST_F(CharControllerStepTest, AnIdleBehaviourHoldsTheStepUntilTheStickReallyMoves)
{
    ActorBehaviorComponent* behavior = Entity::Create("Lean", m_engine->entryScene())->AddComponent<ActorBehaviorComponent>();
    m_controller->StartNewBehavior(behavior);
    EXPECT_EQ(m_controller->m_activeBehavior.get(), behavior);
    // Without a behaviour, a centred stick goes through the normal step. The fading flag staying
    // false is the sign that the step did not run.
    Frames(2);
    EXPECT_FALSE(m_controller->m_isStillFadingIdle) << "the step was skipped";
    // A push of length about 0.028 counts as noise and must not end the behaviour.
    Stick(0.02f, 0.02f);
    Frames(2);
    EXPECT_EQ(m_controller->m_activeBehavior.get(), behavior);
    Stick(0, 1);
    // One frame both ends the behaviour and starts the walk, so the push that ends it is not lost.
    Frames(1);
    EXPECT_EQ(m_controller->m_activeBehavior.get(), nullptr);
    EXPECT_GT(m_controller->m_currProgression, 0.0f);
}

TEST_F(CharControllerStepTest, TapNavigationWalksTheAgentAtTheLeadingSlotsSpeed)
{
    std::vector<Vector3> waypoints;
    int32_t cleared = 0;
    TapNavigation::s_onSetWaypoint.Subscribe(this, [&](Vector3 point) { waypoints.push_back(point); });
    TapNavigation::s_onClearWaypoint.Subscribe(this, [&] { ++cleared; });
    m_controller->SetNavAgentDestination(Vector3(3, 0, 3), true, nullptr);
    EXPECT_EQ(waypoints.size(), 1u);
    Frames(3);
    // This value is neither flat nor of unit length, so code reading m_moveDirection during tap
    // navigation cannot take it for a heading.
    EXPECT_EQ(m_controller->m_moveDirection, Vector3(1, 1, 1));
    EXPECT_EQ(m_controller->m_navAgent->speed, CharController::NavAgentSpeed(m_controller->m_baseAnim));
    m_controller->ClearNavAgent();
    EXPECT_FALSE(m_controller->m_navAgent->hasPath());
    EXPECT_GE(cleared, 1);
    // Both events are static and the handlers hold references to locals of this test, so they must
    // be gone before it returns.
    TapNavigation::s_onSetWaypoint.Clear();
    TapNavigation::s_onClearWaypoint.Clear();

    struct Case
    {
        int32_t slot;
        float speed;
    };
    // kBoundary and kIdle are not walks, yet they get a usable 2.0 and not 0.
    for (const Case& c : {Case{Slot::kWalkSlow, 1.5f}, Case{Slot::kWalk, 1.8f}, Case{Slot::kJog, 4.2f}, Case{Slot::kBoundary, 2.0f},
                          Case{Slot::kWalkFast, 2.3f}, Case{Slot::kIdle, 2.0f}})
        EXPECT_EQ(CharController::NavAgentSpeed(c.slot), c.speed) << c.slot;
}

TEST_F(CharControllerStepTest, WithoutAFollowCameraTheCharacterWarnsAndStays)
{
    // Has to exist before the camera goes, so that the warning falls inside the capture.
    BrimorTest::CaptureOutput output;
    Destroy(m_camera->entity());
    // Lets the destruction take effect. From here on m_camera must not be used.
    Frames(1);
    ASSERT_EQ(m_master->followCamera(), nullptr);
    EXPECT_FALSE(CharController::CanWalk());
    const Vector3 start = Position();
    Stick(0, 1);
    Frames(5);
    EXPECT_TRUE(output.HasWarning("CharController running without a follow camera"));
    EXPECT_EQ(Position(), start);
}

TEST_F(CharControllerStepTest, SwitchedOffTheCharacterRestsAndLeavesItsPositionBehind)
{
    Stick(0, 1);
    Frames(10);
    // The character must be moving first, so that there are weights and a direction to reset.
    ASSERT_TRUE(m_controller->IsWalking());
    const Vector3 last = Position();
    m_controller->SetEnabled(false);
    EXPECT_EQ(m_master->mainCharacter(), nullptr);
    EXPECT_EQ(HalvardGameConfig::charPos, last);
    EXPECT_FALSE(m_controller->m_navAgent->enabled());
    // Slots without an animation have a null state and are skipped.
    for (AnimationState* state : m_controller->m_animStates)
        if (state != nullptr)
        {
            EXPECT_FALSE(state->enabled);
            EXPECT_EQ(state->weight, 0.0f);
        }
    // Back to the state of a first move, so nothing of the old walk carries over when the
    // controller is enabled again.
    EXPECT_TRUE(m_controller->m_firstMoveFrame);
    EXPECT_EQ(m_controller->m_moveDirection, Vector3::zero);

    // Enabled again it is the main character, and the follow camera's target.
    m_controller->SetEnabled(true);
    EXPECT_EQ(m_master->mainCharacter(), m_controller);
    EXPECT_TRUE(m_controller->m_navAgent->enabled());
}

TEST_F(CharControllerStepTest, TheFirstCharacterMeshBelowTheFirstControllerIsShared)
{
    EXPECT_EQ(CharController::s_mainCharacterMesh.get(), nullptr) << "the fixture's rig has none";
    Entity* rig = Entity::Create("Tolvi", m_engine->entryScene());
    Entity* body = Entity::Create("Body");
    body->transform()->SetParent(rig->transform(), false);
    // The mesh sits two levels below the rig and must be parented before the controller is added,
    // because the shared reference is expected right after AddComponent.
    Entity* mesh = Entity::Create("Char_Mesh");
    mesh->transform()->SetParent(body->transform(), false);
    rig->AddComponent<CharController>();
    EXPECT_EQ(CharController::s_mainCharacterMesh.get(), mesh);
    Destroy(rig);
    Frames(1);
    // The reference does not keep the mesh alive: it reads null once the rig is destroyed.
    EXPECT_EQ(CharController::s_mainCharacterMesh.get(), nullptr);
}

TEST_F(CharControllerStepTest, TheVisibleYawCatchesUpFasterOnceTheCharacterWalks)
{
    struct Case
    {
        float progression;
        float smoothing;  // 0: no turn at all
    };
    for (const Case& c : {Case{1.5f, 0.2f}, Case{0.5f, 0.3f}, Case{0.0f, 0.0f}})
    {
        m_controller->m_currentTurn = 350;
        m_controller->transform()->SetLocalEulerAngles(Vector3(0, 350, 0));
        // With m_turnDir at 1 the goal 30 is reached as 390, a turn of 40 degrees upwards instead
        // of 320 back.
        m_controller->m_targetTurn = 30;  // the short way round, through 360
        m_controller->m_turnDir = 1;
        // The expected value starts from zero velocity, so what the previous case built up has to
        // be cleared.
        m_controller->rotationVelocity = 0;
        m_controller->m_currProgression = c.progression;
        m_controller->Rotate();
        float velocity = 0;
        const float expected = c.smoothing > 0 ? Mathf::SmoothDamp(350, 390, velocity, c.smoothing, Mathf::Infinity, c_frame) : 350;
        EXPECT_NEAR(m_controller->m_currentTurn, expected, 1e-3f) << c.progression;
        EXPECT_NEAR(m_controller->transform()->localEulerAngles().y, expected, 1e-2f);
    }
    // Root-motion turns add to the yaw directly.
    m_controller->transform()->SetLocalEulerAngles(Vector3(0, 10, 0));
    m_controller->RotateFromAnimData(Vector3(0, 25, 0));
    EXPECT_NEAR(m_controller->transform()->localEulerAngles().y, 35.0f, 1e-3f);
}

}  // namespace

// The keyboard's movement keys walk the character with no stick touched: each key towards its own
// side of the camera (which looks along +Z here).
TEST_F(CharControllerStepTest, HeldMovementKeysWalkTheCharacterTowardsTheirSide)
{
    m_camera->m_isPositionLocked = true;
    m_camera->Halt();
    const struct
    {
        KeyCode key;
        Vector3 side;
    } cases[] = {{KeyCode::W, Vector3(0, 0, 1)}, {KeyCode::S, Vector3(0, 0, -1)}, {KeyCode::D, Vector3(1, 0, 0)},
                 {KeyCode::A, Vector3(-1, 0, 0)}};
    for (const auto& c : cases)
    {
        // Each key starts from the middle with the camera reset, so the cases do not depend on
        // their order.
        Place(Vector3(0, 0, 0), 0);
        m_camera->transform()->SetLocalEulerAngles(Vector3(0, 0, 0));
        Frames(1);
        const Vector3 start = Position();
        Input::script().At(Time::frameCount() + 1).KeyPress(c.key).At(Time::frameCount() + 40).KeyRelease(c.key);
        Frames(40);
        const Vector3 moved = Position() - start;
        EXPECT_GT(Vector3::Dot(moved, c.side), 0.3f) << static_cast<int32_t>(c.key);
        // (side.z, 0, -side.x) is the side turned by a quarter: for W, (0, 0, 1) becomes (1, 0,
        // 0). Drift under half the forward part keeps the path within about 27 degrees of the
        // key's side.
        EXPECT_LT(std::abs(Vector3::Dot(moved, Vector3(c.side.z, 0, -c.side.x))), 0.5f * Vector3::Dot(moved, c.side))
            << static_cast<int32_t>(c.key);
        // With the key up, the walk fades out here; otherwise the next key could be ignored while
        // the fade lock holds.
        Frames(40);
    }
}
