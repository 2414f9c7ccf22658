/*
 * Runs the player character in a booted game through its scripted motions: being pushed aside,
 * turning back at a boundary, the objective look, and sliding onto the mesh after a relocation.
 * The fixture boots the master, enters free roam, installs a follow camera and builds a walkable
 * square; Start then adds a rig with hips, feet and clips of chosen lengths. Most tests set a
 * motion's flag or launch it, advance frames and read weights, position and the movement or camera
 * blocks. A motion has to give those blocks back whether it ends normally or lacks its clip.
 * Frames are 1/30 s unless a test passes another time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/AnimationPositionDriver.h"
#include "actors/Boundary.h"
#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "screens/ObjectiveReminder.h"
#include "actors/PushCharacter.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "story/PostersGraphObject.h"
#include "story/EditableDataObjectGraphed.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/WalkScene.h"

namespace {

using namespace QuorvEngine;
using Slot = CharAnimSet::eCharMoveAnim;

// Makes Update callable, so a test can run the controller's own step without a whole engine frame
// around it.
class TestController : public CharController
{
public:
    void Step() { Update(); }
};

// A set with a clip for every slot (none where the length is 0), no root motion, and an idle that poses
// the rig's hips at height 1, turned 20 degrees.
struct MotionSet
{
    // Slot 0, the idle, needs a length above 0, because the first clip created is taken as the
    // idle and given the pose curves.
    explicit MotionSet(const std::array<float, CharAnimSet::kNumAnims>& lengths)
    {
        set = Entity::CreateTemplate("MotionSet")->AddComponent<CharAnimSet>();
        for (size_t slot = 0; slot < lengths.size(); ++slot)
        {
            if (lengths[slot] <= 0)
            {
                // The empty entry keeps later clips at the index of their slot.
                set->m_clips.emplace_back(nullptr);
                continue;
            }
            clips.push_back(std::make_unique<AnimationClip>());
            clips.back()->length = lengths[slot];
            set->m_clips.emplace_back(clips.back().get());
        }
        AnimationClip* idle = clips.front().get();
        AnimationClipCurve position{"Hips", AnimationChannel::kPosition, {}};
        AnimationKey at;
        at.value[1] = 1;
        position.keys.push_back(at);
        AnimationClipCurve rotation{"Hips", AnimationChannel::kRotation, {}};
        const Quaternion turn = Quaternion::Euler(0, 20, 0);
        // A rotation key stores the quaternion's four components in x, y, z, w order, not Euler
        // angles. The relocation tests subtract this turn of 20 degrees and the hip height of 1
        // again.
        AnimationKey facing;
        facing.value[0] = turn.x;
        facing.value[1] = turn.y;
        facing.value[2] = turn.z;
        facing.value[3] = turn.w;
        rotation.keys.push_back(facing);
        idle->curves = {position, rotation};
    }

    // The set lives on a template entity; the clips it refers to are owned by the vector below, so
    // this struct has to outlive their use.
    CharAnimSet* set = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> clips;
};

// Gives every slot the same length; tests then overwrite single slots, with 0 standing for a
// missing clip.
std::array<float, CharAnimSet::kNumAnims> Lengths(float all)
{
    std::array<float, CharAnimSet::kNumAnims> lengths;
    lengths.fill(all);
    return lengths;
}

class CharControllerMotionsTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        m_camera = Entity::Create("Follow", m_engine->entryScene())->AddComponent<FollowCamera>();
        // Makes the test's camera the one the game uses, so that blocking and aiming can be
        // observed on m_camera.
        m_master->OverrideFollowCam(m_camera);
        float edge = 0;
        ASSERT_TRUE(BrimorTest::BuildWalkSquare(m_engine->entryScene(), edge));
    }
    void TearDown() override
    {
        NavMesh::DropAll();
        GameMasterFixture::TearDown();
    }
    // The player character at the origin with its rig's hips and feet, walking with the given set.
    void Start(const std::array<float, CharAnimSet::kNumAnims>& lengths)
    {
        m_set = std::make_unique<MotionSet>(lengths);
        Entity* rig = Entity::Create("Quenna", m_engine->entryScene());
        // The rig stays inactive until the set and the bones are in place, so that the controller
        // finds both when it starts.
        rig->SetActive(false);
        m_controller = rig->AddComponent<TestController>();
        m_controller->m_DefaultAnimSet = m_set->set;
        m_hips = Entity::Create("Hips", m_engine->entryScene())->transform();
        m_hips->SetParent(rig->transform(), false);
        // The feet hang below the hips under the names that the controller's rig is expected to
        // have.
        for (const char* foot : {"LeftFoot", "RightFoot"})
            Entity::Create(foot, m_engine->entryScene())->transform()->SetParent(m_hips, false);
        rig->SetActive(true);
        // These tests launch the objective look themselves; the rig's reminder would take back a look
        // nobody holds.
        Frames(1);
        if (auto* reminder = rig->GetComponent<ObjectiveReminder>())
            reminder->SetEnabled(false);
    }
    AnimationState* State(int32_t slot) const { return m_controller->m_animStates[static_cast<size_t>(slot)]; }
    // A missing or disabled state counts as 0, whatever weight it still carries.
    float Weight(int32_t slot) const { return State(slot) != nullptr && State(slot)->enabled ? State(slot)->weight : 0.0f; }
    Vector3 Position() const { return m_controller->transform()->position(); }
    // A pusher standing at the position, its last frames' movement the given direction.
    PushCharacter* Pusher(const Vector3& position, const Vector3& moved, float radius)
    {
        Entity* node = Entity::Create("Walker", m_engine->entryScene());
        node->transform()->SetPosition(position);
        auto* pusher = node->AddComponent<PushCharacter>();
        pusher->m_collider = node->AddComponent<CapsuleCollider>();
        pusher->m_collider->SetRadius(radius);
        m_controller->m_nearestChar = pusher;
        m_controller->m_nearestDirection = moved;
        m_controller->m_pushAnim = true;
        return pusher;
    }
    bool Blocked() const { return m_master->m_gameModeManager->genericMovementBlock; }

    GameMaster* m_master = nullptr;
    FollowCamera* m_camera = nullptr;
    TestController* m_controller = nullptr;
    Transform* m_hips = nullptr;
    std::unique_ptr<MotionSet> m_set;
};

// ------------------------------------------------------------------------- pushing

TEST(CharControllerPushTest, TheSlotFollowsTheSideAndTheAngleAndIncrementsAreCappedSoftly)
{
    struct Case
    {
        float e;
        float d;
        int32_t slot;
    };
    // A side value of 0.25 or less in either direction gives the neutral push, whatever the angle.
    // Beyond that the sign picks right or left, and the angle picks forward or back, with exactly
    // 90 counting as back.
    for (const Case& c : {Case{0.1f, 30, Slot::kPushAny}, Case{-0.25f, 120, Slot::kPushAny}, Case{0.3f, 120, Slot::kPushBackRight},
                          Case{0.3f, 60, Slot::kPushForwardRight}, Case{-0.3f, 60, Slot::kPushForwardLeft},
                          Case{-0.3f, 90, Slot::kPushBackLeft}})
        EXPECT_EQ(CharController::PushSlot(c.e, c.d), c.slot) << c.e << " " << c.d;

    // Up to 0.015 a length passes unchanged. Above that it grows ever more slowly, 0.03 becoming
    // 0.02, and stays below 0.03 even for 1000. The value just past 0.015 shows that there is no
    // jump where the cap sets in.
    EXPECT_FLOAT_EQ(CharController::SoftCapVectorMagnitude(Vector3(0.015f, 0, 0)).magnitude(), 0.015f);
    EXPECT_NEAR(CharController::SoftCapVectorMagnitude(Vector3(0, 0, 0.03f)).magnitude(), 0.02f, 1e-6f);
    EXPECT_NEAR(CharController::SoftCapVectorMagnitude(Vector3(0.0151f, 0, 0)).magnitude(), 0.015f, 1e-4f) << "continuous";
    for (float length : {0.05f, 1.0f, 1000.0f})
        EXPECT_LT(CharController::SoftCapVectorMagnitude(Vector3(length, 0, 0)).magnitude(), 0.03f);

    // A frame of no time measures no movement, not a division by zero.
    const std::array<Vector3, 3> moved = {Vector3(0.2f, 0, 0), Vector3(0.1f, 0, 0), Vector3::zero};
    EXPECT_EQ(PushCharacter::MovementMeasure(moved, 0), 0.0f);
    EXPECT_NEAR(PushCharacter::MovementMeasure(moved, 0.5f), 0.08f, 1e-6f);
}

TEST_F(CharControllerMotionsTest, APusherWalkingAwayFromAStandingCharacterStepsHerAsideAtItsReach)
{
    Start(Lengths(1));
    const float ownRadius = m_controller->m_capsCollider->radius();
    // Behind her and walking away: she is placed at the two capsules' reach, on the mesh, and nothing plays.
    Pusher(Vector3(0, 0, -0.3f), Vector3(0, 0, -0.1f), 0.1f);
    m_controller->CheckPushLocationFromExternal();
    EXPECT_FALSE(m_controller->m_pushAnim);
    // The distance between the two is the sum of both radii, but at least 0.35. With an own radius
    // of 0.25 or less she ends at -0.3 + 0.35 = 0.05.
    EXPECT_NEAR(Position().z, -0.3f + std::max(0.35f, ownRadius + 0.1f), 1e-4f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    Frames(2);
    for (int32_t slot = Slot::kPushBackLeft; slot <= Slot::kPushForwardRight; ++slot)
        EXPECT_EQ(Weight(slot), 0.0f);
    EXPECT_FALSE(Blocked());
}

TEST_F(CharControllerMotionsTest, JoggingThePushPlaysBlocksWalkingAndHandsBackAtItsEnd)
{
    Start(Lengths(2));
    // The trigger value stands for jogging here. Without it the same kind of contact just places
    // her aside, as in the test before.
    m_controller->m_trigger = 1;
    // The pusher comes from her right and moves on past her.
    Pusher(Vector3(0.3f, 0, 0), Vector3(-0.1f, 0, -0.05f), 0.1f);
    m_controller->CheckPushLocationFromExternal();
    ASSERT_TRUE(m_controller->m_pushAnim) << "jogging, the push plays";
    const Vector3 before = Position();
    Frames(1);
    // The chosen slot is read after one frame, once the controller has made it the base animation,
    // and is only held to the range of push slots.
    const int32_t slot = m_controller->m_baseAnim;
    EXPECT_GE(slot, Slot::kPushBackLeft);
    EXPECT_LE(slot, Slot::kPushForwardRight);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(CharController::CanWalk());
    Frames(8);
    EXPECT_GT(Weight(slot), 0.8f) << "fades in";
    EXPECT_LT(Weight(Slot::kIdle), 0.2f);
    EXPECT_GT(Vector3::Distance(Position(), before), 0.01f) << "shoved by the push force";
    // Its last second blends it into the idle; it ends with the 2 s clip.
    int32_t frames = 0;
    // The frame limit keeps a push that does not end from hanging the test.
    while (m_controller->m_pushAnim && frames < 60)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(m_controller->m_pushAnim);
    // One frame, eight frames and these 51 make 60, which is 2 s at 1/30 s each: the length of the
    // clip.
    EXPECT_NEAR(frames, 51, 2);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kIdle);
    EXPECT_EQ(Weight(slot), 0.0f);
    EXPECT_EQ(Weight(Slot::kIdle), 1.0f);
    EXPECT_TRUE(CharController::CanWalk());
}

TEST_F(CharControllerMotionsTest, ASetWithoutThePushClipEndsThePushAndReleasesWalking)
{
    std::array<float, CharAnimSet::kNumAnims> lengths = Lengths(1);
    // Walks the push slots as consecutive enum values, so the range holds only while they stay
    // next to each other in the enum.
    for (int32_t slot = Slot::kPushBackLeft; slot <= Slot::kPushForwardRight; ++slot)
        lengths[static_cast<size_t>(slot)] = 0;
    Start(lengths);
    m_controller->m_trigger = 1;
    Pusher(Vector3(0.3f, 0, 0), Vector3(-0.1f, 0, 0), 0.1f);
    // Set by hand so that the release can be seen: ending the push has to clear it even though no
    // clip ever played.
    m_camera->m_isInteractionBlocked = true;
    Frames(2);
    EXPECT_FALSE(m_controller->m_pushAnim);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(m_camera->m_isInteractionBlocked);
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kIdle);
}

TEST_F(CharControllerMotionsTest, AReinforcementPushesDeeperTheCloserThePusherStands)
{
    Start(Lengths(1));
    struct Case
    {
        float distance;
        float depth;
    };
    for (const Case& c : {Case{0.5f, 0.1f}, Case{0.6f, 0.0f}})
    {
        // Cleared for each round, so that a force left from the previous distance cannot add to
        // this one.
        m_controller->m_pushForce = Vector3::zero;
        // A pusher that has not moved adds no side push, only the depth along D.
        PushCharacter* pusher = Pusher(Vector3(0, 0, -c.distance), Vector3::zero, 0.1f);
        m_controller->EnforcePushFromExternal();
        // The reach is 0.6 in these cases. A pusher at 0.5 is 0.1 too close and gives 0.1 * 0.4 *
        // 0.4 = 0.016; one standing at 0.6 gives nothing.
        EXPECT_NEAR(m_controller->m_pushForce.z, c.depth * 0.4f * 0.4f, 1e-5f) << c.distance;
        EXPECT_NEAR(m_controller->m_pushForce.x, 0.0f, 1e-6f);
        // Removed at once, not at the end of a frame, so that the next round has a single pusher.
        QuorvEngine::DestroyImmediate(pusher->entity());
    }
}

// A pusher blocks in one of two ways: as a navigation obstacle while it stands, or as a live
// trigger while it walks in free roam. It is built by hand here instead of through Pusher, because
// the contact itself must fill in the controller's fields.
TEST_F(CharControllerMotionsTest, AMovingPusherInFreeRoamIsATriggerAndAStandingOneOrAnyOutsideIsAnObstacle)
{
    Start(Lengths(1));
    Entity* node = Entity::Create("Walker", m_engine->entryScene());
    node->transform()->SetPosition(Vector3(0, 0, -3));
    auto* pusher = node->AddComponent<PushCharacter>();
    pusher->m_collider = node->AddComponent<CapsuleCollider>();
    pusher->m_collider->SetIsTrigger(true);
    pusher->m_collider->SetRadius(0.3f);
    pusher->m_obstacle = node->AddComponent<NavMeshObstacle>();
    Frames(3);
    EXPECT_TRUE(pusher->m_obstacle->enabled()) << "standing";
    EXPECT_FALSE(pusher->m_collider->enabled());

    // Walking up to her at 3 m/s: live trigger, and its contact hands her the push.
    for (int32_t frame = 0; frame < 40 && !m_controller->m_pushAnim; ++frame)
    {
        node->transform()->SetPosition(node->transform()->position() + Vector3(0, 0, 0.1f));
        Frames(1);
        // A few frames in, it has moved long enough to count as walking, and the obstacle and the
        // trigger have changed places.
        if (frame == 3)
        {
            EXPECT_FALSE(pusher->m_obstacle->enabled());
            EXPECT_TRUE(pusher->m_collider->enabled());
        }
    }
    EXPECT_TRUE(m_controller->m_pushAnim || m_controller->m_nearestChar.get() == pusher);
    EXPECT_EQ(m_controller->m_nearestChar.get(), pusher);
    // Contact comes in the fixed step, before its own step has filed this frame's position.
    EXPECT_NEAR(m_controller->m_nearestDirection.z, 0.3f, 1e-4f) << "from two frames back to where it is now";

    // It moves as far as before, so the mode alone turns it back into an obstacle.
    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    node->transform()->SetPosition(node->transform()->position() + Vector3(0, 0, 0.1f));
    Frames(1);
    EXPECT_TRUE(pusher->m_obstacle->enabled()) << "outside free roam it never pushes";
    EXPECT_FALSE(pusher->m_collider->enabled());
}

// ------------------------------------------------------------------------- boundary

TEST_F(CharControllerMotionsTest, TheTurnBackHoldsItsClipThenBlendsIntoTheIdleOverTheBlendTime)
{
    std::array<float, CharAnimSet::kNumAnims> lengths = Lengths(1);
    lengths[Slot::kBoundary] = 3;
    Start(lengths);
    Entity* other = Entity::Create("Stranger", m_engine->entryScene());
    other->transform()->SetPosition(Vector3(3, 0, 3));
    other->AddComponent<CapsuleCollider>()->SetIsTrigger(true);
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Entity* edge = Entity::Create("Edge", m_engine->entryScene());
    edge->transform()->SetPosition(Vector3(3, 0, 3));
    edge->AddComponent<BoxCollider>()->SetSize(Vector3(1, 2, 1));
    edge->AddComponent<Boundary>();
    Frames(3);
    EXPECT_FALSE(m_controller->m_boundaryAnim) << "another character's collider does nothing";

    // Forgets earlier camera calls, so the aim found below belongs to this turn.
    m_calls.Clear();
    // She walks into it.
    m_controller->EnableAnimState(Slot::kWalk, false, 1);
    m_controller->m_navAgent->Warp(Vector3(3, 0, 3));
    Frames(1);
    ASSERT_TRUE(m_controller->m_boundaryAnim);
    EXPECT_TRUE(m_camera->m_isInteractionBlocked);
    // One and the same direction in three spellings, since a zero component may be written with or
    // without a minus sign.
    EXPECT_TRUE(m_calls.Has("FollowCamera.AimCamera (-0, -0, -1)") || m_calls.Has("FollowCamera.AimCamera (0, 0, -1)") ||
                m_calls.Has("FollowCamera.AimCamera (-0, 0, -1)"));
    int32_t frames = 0;
    float idleAtTwoAndAHalf = -1;
    while (m_controller->m_boundaryAnim && frames < 200)
    {
        Frames(1);
        ++frames;
        const AnimationState* boundary = State(Slot::kBoundary);
        // The blend begins at 3 - 1 = 2 s. Stopping at 1.95 keeps the frame at the border out of
        // the check.
        if (boundary->enabled && boundary->time < 1.95f)
        {
            EXPECT_EQ(boundary->weight, 1.0f) << boundary->time;
            EXPECT_EQ(Weight(Slot::kIdle), 0.0f) << boundary->time;
        }
        // 0.017 is about half a frame, so the sample nearest to 2.5 s is picked. It lies midway
        // through the last second, which is why the idle should be near 0.5.
        if (boundary->enabled && std::fabs(boundary->time - 2.5f) < 0.017f)
            idleAtTwoAndAHalf = Weight(Slot::kIdle);
    }
    EXPECT_NEAR(frames, 90, 2) << "ends with its 3 s clip";
    EXPECT_NEAR(idleAtTwoAndAHalf, 0.5f, 0.05f);
    EXPECT_FALSE(m_camera->m_isInteractionBlocked);
    EXPECT_EQ(Weight(Slot::kIdle), 1.0f);
    EXPECT_EQ(m_controller->m_baseAnim, Slot::kIdle);
}

TEST_F(CharControllerMotionsTest, AClipShorterThanTheBlendSwitchesToTheIdleAtOnceAndAMissingOneEndsTheTurn)
{
    std::array<float, CharAnimSet::kNumAnims> lengths = Lengths(1);
    // Half a second of clip cannot hold a blend of one second, so the controller skips the blend
    // and reports that.
    lengths[Slot::kBoundary] = 0.5f;
    Start(lengths);
    m_camera->m_isInteractionBlocked = true;
    // Raising the flag directly starts the turn without a boundary or a contact.
    m_controller->m_boundaryAnim = true;
    Frames(2);
    EXPECT_TRUE(m_output.HasMsg("No blend applied value to large."));
    EXPECT_EQ(Weight(Slot::kIdle), 1.0f);
    EXPECT_EQ(Weight(Slot::kBoundary), 0.0f);
    // With the two frames before, this makes 22, more than the 15 that the 0.5 s clip lasts. The
    // motion still runs out its clip, although the idle has had full weight from early on.
    Frames(20);
    EXPECT_FALSE(m_controller->m_boundaryAnim);
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::Msg) > 0, true);
    size_t reported = 0;
    // Compares the exact text, as other messages may be in the log as well.
    for (const std::string& text : m_output.Infos())
        reported += text == "No blend applied value to large." ? 1 : 0;
    EXPECT_EQ(reported, 1u) << "once per motion";
}

TEST_F(CharControllerMotionsTest, ASetWithoutATurnBackClipEndsTheMotionAndGivesTheCameraBack)
{
    std::array<float, CharAnimSet::kNumAnims> lengths = Lengths(1);
    // No clip means that no end time can be reached. The controller has to drop the motion itself,
    // or she could not walk again and the camera would stay blocked.
    lengths[Slot::kBoundary] = 0;
    Start(lengths);
    m_camera->m_isInteractionBlocked = true;
    m_controller->m_boundaryAnim = true;
    Frames(1);
    EXPECT_FALSE(m_controller->m_boundaryAnim);
    EXPECT_FALSE(m_camera->m_isInteractionBlocked);
    EXPECT_TRUE(CharController::CanWalk());
}

// ------------------------------------------------------------------------- objective look

TEST_F(CharControllerMotionsTest, AnEarlyExitStartsWhereTheEnterLeftOff)
{
    Start(Lengths(2));
    struct Case
    {
        float done;
        float start;
    };
    // Both starts lie on 1 - 1.825 * done: 1 - 0.73 = 0.27 and 1 - 1.095 = -0.095. The further the
    // enter got, the more of the exit is played. The second start is below zero and is kept that
    // way, not clamped to 0.
    for (const Case& c : {Case{0.4f, 0.27f}, Case{0.6f, -0.095f}})
    {
        m_controller->LaunchObjectiveReminderMotion(Slot::kObjectiveLookEnter, false, false);
        // The cases are fractions of the clip and the state's time is in seconds, hence the factor
        // 2 for the 2 s clips, undone again in the check.
        State(Slot::kObjectiveLookEnter)->time = c.done * 2;
        m_controller->LaunchObjectiveReminderMotion(Slot::kObjectiveLookExit, true, false);
        EXPECT_NEAR(State(Slot::kObjectiveLookExit)->time / 2, c.start, 1e-5f) << c.done;
        EXPECT_EQ(m_controller->m_baseAnim, Slot::kObjectiveLookExit);
        EXPECT_EQ(State(Slot::kObjectiveLookExit)->weight, 1.0f);
    }
    // The forced launch of the idle is the way out of the look at any point: it drops the lock and
    // lets the idle loop again.
    m_controller->LaunchObjectiveReminderMotion(Slot::kIdle, false, true);
    EXPECT_FALSE(m_controller->m_objectiveReminderAnimLock) << "forced out";
    EXPECT_EQ(State(Slot::kIdle)->wrapMode, WrapMode::Loop);
}

TEST_F(CharControllerMotionsTest, TheEnterFadesTheOthersPerFrameAndTheStickEndsTheExit)
{
    Start(Lengths(2));
    // The fade is 0.025 a frame, whatever the frame time. A third of a second is 10 frames at 1/30
    // s, leaving the idle 0.75, and 20 frames at 1/60 s, leaving it 0.5.
    for (const auto& [dt, idleAfterAThird] : {std::pair{1.0f / 30, 0.75f}, std::pair{1.0f / 60, 0.5f}})
    {
        m_controller->EnableAnimState(Slot::kIdle, false, 1);
        m_controller->LaunchObjectiveReminderMotion(Slot::kObjectiveLookEnter, false, false);
        ASSERT_TRUE(m_controller->m_objectiveReminderAnimLock);
        Frames(static_cast<int32_t>(std::lround(1.0f / 3 / dt)), dt);
        EXPECT_NEAR(Weight(Slot::kIdle), idleAfterAThird, 1e-4f) << dt;
        EXPECT_NEAR(Weight(Slot::kObjectiveLookEnter), 1 - idleAfterAThird, 1e-4f);
        // Releases the lock, so the second frame rate starts from the same state as the first.
        m_controller->LaunchObjectiveReminderMotion(Slot::kIdle, false, true);
    }
    // Held to its end the enter moves on to the hold.
    m_controller->LaunchObjectiveReminderMotion(Slot::kObjectiveLookEnter, false, false);
    // 70 frames are longer than the 60 that the 2 s enter clip takes.
    Frames(70);
    EXPECT_EQ(m_controller->m_charAnimState, Slot::kObjectiveLookHold);
    EXPECT_EQ(Weight(Slot::kObjectiveLookHold), 1.0f);
    EXPECT_TRUE(m_controller->m_objectiveReminderAnimLock);

    m_controller->LaunchObjectiveReminderMotion(Slot::kObjectiveLookExit, false, false);
    Frames(3);
    EXPECT_TRUE(m_controller->m_objectiveReminderAnimLock);
    // The argument is the stick. With 0.11 it lies just over the limit, and the exit is cut short
    // well before its clip has ended.
    m_controller->UpdateObjectiveReminderBlend(Vector3(0, 0, 0.11f));
    EXPECT_FALSE(m_controller->m_objectiveReminderAnimLock) << "a stick beyond 0.1 hands her back to locomotion";
    EXPECT_EQ(m_controller->m_charAnimState, Slot::kIdle);
    EXPECT_EQ(Weight(Slot::kIdle), 1.0f);
}

// ------------------------------------------------------------------------- relocation

TEST_F(CharControllerMotionsTest, RelocationSlidesFromUnderTheHipsOntoTheMeshDuringTheCameraStart)
{
    Start(Lengths(1));
    // The rig stands on the mesh; its animated hips 2.5 above, off to the side, facing 200 degrees.
    const float ground = Position().y;
    m_hips->SetLocalPosition(Vector3(2, 2.5f, 1));
    m_hips->SetLocalEulerAngles(Vector3(0, 200, 0));
    m_controller->ExtractPositionFromRig();
    ASSERT_TRUE(m_controller->m_hasValidNavmeshCast);
    // The idle pose holds the hips at height 1, so a rig that stands under hips at 2.5 has its
    // root at 1.5. The point below it on the mesh is where the slide will end.
    EXPECT_NEAR(Vector3::Distance(m_controller->m_preNavPositoin, Vector3(2, ground + 1.5f, 1)), 0.0f, 1e-4f) << "under the idle pose's hips";
    EXPECT_NEAR(Vector3::Distance(m_controller->m_postNavPosition, Vector3(2, ground, 1)), 0.0f, 1e-3f);
    EXPECT_NEAR(m_controller->transform()->eulerAngles().y, 180.0f, 1e-3f) << "200 - 20";
    EXPECT_NEAR(m_controller->m_currentTurn, 180.0f, 1e-3f);
    EXPECT_NEAR(Position().y, ground + 1.5f, 1e-4f) << "no poster before: no warp yet";

    m_camera->m_isFreeroamStart = true;
    // Half of the camera's transition leaves half of the 1.5 drop, 0.75. The agent stays off
    // meanwhile, so that it cannot pull her to the mesh ahead of the slide.
    m_camera->currentTransitionLerp = 0.5f;
    m_controller->Step();
    EXPECT_NEAR(Position().y, ground + 0.75f, 1e-4f);
    EXPECT_FALSE(m_controller->m_navAgent->enabled());
    m_camera->currentTransitionLerp = 1.5f;
    m_controller->Step();
    EXPECT_NEAR(Position().y, ground, 1e-4f) << "clamped: on the mesh as the blend ends";
    // Once the camera's start is over, the next step switches the agent on and uses up the stored
    // cast, so the slide does not run again.
    m_camera->m_isFreeroamStart = false;
    m_controller->Step();
    EXPECT_TRUE(m_controller->m_navAgent->enabled());
    EXPECT_FALSE(m_controller->m_hasValidNavmeshCast);
    EXPECT_NEAR(Vector3::Distance(Position(), Vector3(2, ground, 1)), 0.0f, 1e-3f);
}

TEST_F(CharControllerMotionsTest, AfterAPosterViewTheAgentWarpsAtOnce)
{
    Start(Lengths(1));
    const float ground = Position().y;
    PlotloomData::GraphObjects::PostersGraphObject posters;
    DataEditor::Graph::EditableDataObjectGraphed roam;
    // A poster view as the previous object of the current graph node is what selects the immediate
    // warp.
    roam.m_previousObject = &posters;
    m_master->m_graphManager->m_internalCurrentGraphNode = &roam;
    m_hips->SetLocalPosition(Vector3(-1, 2.5f, 0));
    m_controller->ExtractPositionFromRig();
    // The graph nodes are locals of this test, so the manager must let go of them before they
    // leave scope.
    m_master->m_graphManager->m_internalCurrentGraphNode = nullptr;
    // The height is that of the mesh at once; without the poster view it would still be 1.5 above.
    EXPECT_NEAR(Vector3::Distance(Position(), Vector3(-1, ground, 0)), 0.0f, 1e-3f);
}

TEST_F(CharControllerMotionsTest, AnEnabledPositionDriversRequestStandsInForTheHipsAndIsSwitchedOff)
{
    Start(Lengths(1));
    const float ground = Position().y;
    auto* driver = m_controller->entity()->AddComponent<AnimationPositionDriver>();
    driver->m_requestedPosition = Vector3(1, 1.5f, -1);
    driver->m_requestedRotation = Quaternion::Euler(0, 90, 0);
    // The hips are put somewhere else on purpose: a result near (1, -1) can then come only from
    // the driver's request.
    m_hips->SetLocalPosition(Vector3(-2, 1, 2));
    m_controller->ExtractPositionFromRig();
    EXPECT_FALSE(driver->enabled());
    // The requested height of 1.5 is also meant for the hips, so the pose's height of 1 comes off
    // and 0.5 remains.
    EXPECT_NEAR(Vector3::Distance(m_controller->m_preNavPositoin, Vector3(1, ground + 0.5f, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(m_controller->m_currentTurn, 70.0f, 1e-3f) << "90 - 20";
}

TEST_F(CharControllerMotionsTest, WithoutBonesOrGroundTheRelocationReportsAndNothingIsPending)
{
    Start(Lengths(1));
    CharController::s_forceRelocateNextEnable = true;
    // The bones are looked up by name, so renaming the hips makes the rig unsolvable. She stays
    // where she is, and the pending relocation flag is cleared despite the failure, so it is not
    // tried again.
    m_hips->entity()->SetName("Pelvis");
    const Vector3 before = Position();
    m_controller->ExtractPositionFromRig();
    EXPECT_TRUE(m_output.HasWarning("CharController: the position of the character rig was not solved on start because the desired bones were missing"));
    EXPECT_EQ(Position(), before);
    EXPECT_FALSE(m_controller->m_hasValidNavmeshCast);
    EXPECT_FALSE(CharController::s_forceRelocateNextEnable);

    m_hips->entity()->SetName("Hips");
    // Far outside the walk square. The hips are found this time, so she is moved under them, but
    // there is no mesh to land on and no slide is left pending.
    m_hips->SetLocalPosition(Vector3(20, 1, 0));
    m_controller->ExtractPositionFromRig();
    EXPECT_TRUE(m_output.HasError("CharController.ExtractPositionFromRig(): Failed find warpable position on navmesh!"));
    EXPECT_FALSE(m_controller->m_hasValidNavmeshCast);
    EXPECT_NEAR(Position().x, 20.0f, 1e-4f) << "stays under the hips";
}

}  // namespace

namespace {

TEST_F(CharControllerMotionsTest, WarmPushAndTurnBackStepsAllocateNothing)
{
    // Clips of 100 s cannot run out during the measured steps, so the counts cover the steady
    // course of a motion and not its end.
    std::array<float, CharAnimSet::kNumAnims> lengths = Lengths(100);
    Start(lengths);
    m_controller->m_trigger = 1;
    Pusher(Vector3(0.3f, 0, 0), Vector3(-0.1f, 0, -0.05f), 0.1f);
    // The first frames start the motion and may allocate; the counter begins after them.
    Frames(3);
    ASSERT_TRUE(m_controller->m_pushAnim);
    {
        BrimorTest::AllocationCounter counter;
        for (int32_t step = 0; step < 10; ++step)
            m_controller->Step();
        EXPECT_EQ(counter.count(), 0) << "pushed";
    }
    // The push is cut off by hand, so its normal ending has not released walking; the block is
    // cleared here before the turn begins.
    m_controller->m_pushAnim = false;
    m_master->m_gameModeManager->genericMovementBlock = false;
    m_controller->m_boundaryAnim = true;
    Frames(3);
    ASSERT_TRUE(m_controller->m_boundaryAnim);
    BrimorTest::AllocationCounter counter;
    for (int32_t step = 0; step < 10; ++step)
        m_controller->Step();
    EXPECT_EQ(counter.count(), 0) << "turning back";
}

}  // namespace
