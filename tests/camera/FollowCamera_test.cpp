/*
 * Runs a real FollowCamera in a booted game master and checks it frame by frame, from first
 * placement to the hand-over to a driven story camera. The tests arrange input, character position
 * and collision boxes, advance with Frames and then read the camera's fields and pose. Scripted
 * input and movement take effect on the next frame, so a check made too early sees the old state.
 * Warnings and errors are read from m_output, while lines from the engine's Debug sink gather in
 * m_engineLog. The hand-over fixture adds a CameraInstance that the camera writes through a
 * pointer, which has to be released before the fixture goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "foundation/util/MathHelpers.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "storydata/LocationInstance.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/JoystickInputManager.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;
using QuorvEngine::Vector4;

// The follow camera with its late step callable on its own.
class SteppedFollowCamera : public FollowCamera
{
    QUORV_TYPE(SteppedFollowCamera, FollowCamera)

public:
    // LateUpdate is not callable from a test, so this forwards to it. The allocation test can then
    // measure one late step without the rest of a frame.
    void Step() { LateUpdate(); }
};

QUORV_REGISTER_TYPE(SteppedFollowCamera, "Tests.SteppedFollowCamera", FollowCamera) {}

// Holds the character's move direction after the controller's own step, as a walk over a navigation
// mesh would (the fixture has none, so the controller would stop the character at once).
class HoldMoveDirection : public QuorvEngine::Component
{
    QUORV_TYPE(HoldMoveDirection, QuorvEngine::Component)

public:
    CharController* target = nullptr;
    Vector3 direction;

protected:
    void Update() override
    {
        // A zero direction means no walk was asked for and leaves the controller's own value
        // alone, so tests that never call Walk see a standing character.
        if (target != nullptr && !(direction == Vector3()))
            target->m_moveDirection = direction;
    }
};

QUORV_REGISTER_TYPE(HoldMoveDirection, "Tests.HoldMoveDirection", QuorvEngine::Component) {}

// A booted game master in free roam with a main camera, the player character at the origin facing +z
// and the follow camera behind it after its first-run rebuild.
class FollowCameraTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        // The sink captures this fixture, so it stays valid only until TearDown replaces it.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_engineLog.emplace_back(message); });
        m_eye = Entity::Create("Eye", m_engine->entryScene())->AddComponent<QuorvEngine::Camera>();
        BrimorMainCamera::SetMain(m_eye);
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        Entity* body = Entity::Create("Quenna", m_engine->entryScene());
        m_character = body->AddComponent<CharController>();
        // The character is the master's main one before the follow camera exists, so the frames
        // below already have somebody to place the camera behind.
        m_master->SetMainCharacter(m_character);
        m_mover = Entity::Create("Mover", m_engine->entryScene())->AddComponent<HoldMoveDirection>();
        m_mover->target = m_character;
        m_follow = Entity::Create("FollowCamera", m_engine->entryScene())->AddComponent<FollowCamera>();
        m_master->OverrideFollowCam(m_follow);
        // Three frames take the first-run rebuild to its end, where m_onFirstRun reads 2. With
        // fewer, a test could start from a camera still being placed.
        Frames(3);
        // Drops whatever start-up printed, so a HasWarning or Warnings check in a test sees just
        // that test's messages.
        m_output.Clear();
    }
    void TearDown() override
    {
        // Must come before the fixture is gone: a message logged later would otherwise be appended
        // to a destroyed m_engineLog.
        QuorvEngine::Debug::SetSink({});
        GameMasterFixture::TearDown();
    }

    // The character walks that way (x sideways, z forward); the test moves its position itself.
    void Walk(float x, float z) { m_mover->direction = Vector3(x, 0.0f, z); }

    // The size is the full extent, not the half: a height of 0.1 centred at 0.6 has its underside
    // at 0.55. The default layer is the one the camera collides with, so another layer name gives
    // a box that the camera should ignore.
    Entity* Box(const Vector3& centre, const Vector3& size, const char* layer = "CameraCollision")
    {
        Entity* node = Entity::Create("Box", m_engine->entryScene());
        node->SetLayer(QuorvEngine::LayerMask::NameToLayer(layer));
        node->transform()->SetPosition(centre);
        node->AddComponent<QuorvEngine::BoxCollider>()->SetSize(size);
        return node;
    }

    // Adds to the pointer position kept in m_mouse and scripts the new absolute position for the
    // next frame. A Frames call has to follow each move before the camera can see it. Ten units of
    // dx make one full axis, so 5 gives 0.5 before the dead zone is taken off.
    void MouseBy(float dx, float dy)
    {
        m_mouse += Vector3(dx, dy, 0.0f);
        QuorvEngine::Input::script().At(QuorvEngine::Time::frameCount() + 1).MouseMove(m_mouse.x, m_mouse.y);
    }

    // The camera point the collision step estimates, before any collision shortens it.
    Vector3 Estimate() const
    {
        // Rebuilt from the camera's present fields, so it holds for the current pose only. Tests
        // take it before adding a box, because a hit changes the offset used as the radius here.
        const Vector3 shoulder = m_follow->transform()->right() * m_follow->m_manualOffsetRight + Vector3::up * m_follow->m_manualOffsetHeight;
        return m_follow->m_sTargetPos +
               FollowCamera::SphericalToCartesian(Vector3(m_follow->m_currentCollisionOffset, m_follow->m_sIdealSpherical.y,
                                                          m_follow->m_sIdealSpherical.z)) +
               shoulder;
    }

    // Matches any part of a line, so callers can pass the fixed part of a message and leave out
    // values that vary.
    bool EngineLogged(const std::string& text) const
    {
        for (const std::string& line : m_engineLog)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    GameMaster* m_master = nullptr;
    QuorvEngine::Camera* m_eye = nullptr;
    CharController* m_character = nullptr;
    FollowCamera* m_follow = nullptr;
    // The absolute pointer position, not the last movement; MouseBy keeps adding to it so that
    // successive moves yield the intended differences.
    Vector3 m_mouse;
    HoldMoveDirection* m_mover = nullptr;
    // Grows from SetUp onwards and is separate from m_output, so m_output.Clear() leaves it as it
    // is. A test that wants to prove a line absent clears it first.
    std::vector<std::string> m_engineLog;
};

// ------------------------------------------------------------------------------------------- driver

TEST_F(FollowCameraTest, SitsBehindAndRightOfTheCharacterAndCopiesItsPoseToTheMainCamera)
{
    EXPECT_EQ(m_master->followCamera(), m_follow);
    EXPECT_EQ(m_follow->m_onFirstRun, 2);
    ASSERT_NE(m_follow->transform()->Find(FollowCamera::c_templateObjectName), nullptr);
    const Vector3 position = m_follow->transform()->position();
    EXPECT_LT(position.z, -0.8f) << "behind the character, which faces +z";
    EXPECT_GT(position.x, 0.3f) << "over the right shoulder";
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f, 1e-4f);
    // An azimuth of 4.712 is three quarters of a turn, the same heading as -1.5708, which points
    // along -z: behind a character that faces +z.
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, 4.712f, 1e-3f);
    EXPECT_NEAR(m_follow->forward().z, 1.0f, 0.1f);
    // Exact equality is right here because the main camera receives a copy of the position and not
    // a second calculation of it.
    EXPECT_EQ(m_eye->transform()->position(), position);
    EXPECT_EQ(m_eye->nearClipPlane, 0.1f);
}

TEST_F(FollowCameraTest, BindingAgainLeavesTheRebuildButANewCharacterRestartsIt)
{
    m_follow->SetTargetPlayer(m_character);
    // Still 2, so binding the same character is no change. A restart would show as 1 after a
    // frame, as it does for the new character below.
    EXPECT_EQ(m_follow->m_onFirstRun, 2);
    auto* other = Entity::Create("Other", m_engine->entryScene())->AddComponent<CharController>();
    // Placed away from the origin so that the target's x tells which of the two characters is
    // being followed.
    other->transform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    m_master->SetMainCharacter(other);
    Frames(1);
    EXPECT_EQ(m_follow->m_onFirstRun, 1);
    EXPECT_NEAR(m_follow->m_sTargetPos.x, 5.0f, 1e-4f);

    // A destroyed character counts as none: nothing follows it and nothing breaks.
    m_master->SetMainCharacter(nullptr);
    // The master has already let go, so Character() cannot find another one there and has to
    // answer null for the destroyed character the camera was bound to.
    QuorvEngine::DestroyImmediate(other->entity());
    const Vector3 before = m_follow->transform()->position();
    Frames(2);
    EXPECT_EQ(m_follow->Character(), nullptr);
    EXPECT_EQ(m_follow->transform()->position(), before);
}

TEST_F(FollowCameraTest, ACharacterBoundLaterRunsTheDeferredPlacementOnce)
{
    m_master->SetMainCharacter(nullptr);
    m_follow->SetTargetPlayer(nullptr);
    // Without a character the placement cannot be done, so it warns and leaves itself queued in
    // onCharacterLoaded for the first character that arrives.
    m_follow->PutCameraInPlace();
    EXPECT_TRUE(m_output.HasWarning("Could not find associated character when initializing FollowCamera"));
    EXPECT_FALSE(m_follow->onCharacterLoaded.Empty());

    // Moved ten units ahead so that a late placement is visible: 10 less the distance of 0.9 gives
    // 9.1. No frame runs before the check, so the placement has to happen during the binding
    // itself.
    m_character->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    m_master->SetMainCharacter(m_character);
    EXPECT_EQ(m_follow->Character(), m_character);
    EXPECT_TRUE(m_follow->onCharacterLoaded.Empty()) << "the deferred placement ran and took itself off";
    EXPECT_NEAR(m_follow->transform()->position().z, 10.0f - 0.9f, 0.05f);
    m_output.Clear();
    // Asking again must find nothing queued; a placement left in the list would run, or warn, a
    // second time.
    m_follow->Character();
    EXPECT_TRUE(m_output.Warnings().empty());
}

TEST_F(FollowCameraTest, OutsideFreeRoamWithoutADrivenCameraTheMainCameraStays)
{
    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    // A position the follow camera would not choose, used as a marker: if it survives three
    // frames, nothing wrote the main camera. The last check shows that the component itself was
    // elsewhere all the while.
    m_eye->transform()->SetPosition(Vector3(7.0f, 7.0f, 7.0f));
    m_character->transform()->SetPosition(Vector3(1.0f, 0.0f, 1.0f));
    Frames(3);
    EXPECT_EQ(m_eye->transform()->position(), Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_NE(m_follow->transform()->position(), Vector3(7.0f, 7.0f, 7.0f));
}

TEST_F(FollowCameraTest, DisablingIsReportedAndTheStateIsKept)
{
    const Vector3 before = m_follow->transform()->position();
    m_follow->SetEnabled(false);
    EXPECT_TRUE(m_output.HasWarning("Something has disabled the Follow Camera"));
    EXPECT_EQ(m_follow->transform()->position(), before);
    EXPECT_EQ(m_follow->Character(), m_character);
}

// Going away with its entity, as at a level's unload or the game's end, is no disabling to warn of.
TEST_F(FollowCameraTest, DestroyingTheCameraWarnsOfNothing)
{
    // From here m_follow points at a destroyed component and must not be read again in this test.
    QuorvEngine::Engine::DestroyImmediate(m_follow->entity());
    EXPECT_FALSE(m_output.HasWarning("Something has disabled the Follow Camera"));
}

TEST_F(FollowCameraTest, TheControlSettingsReachTheCurrentCamera)
{
    using Controls = BrimorSettingsManager::ControlSettingsManager;
    Controls::SetInvertX(1);
    Controls::SetInvertY(1);
    Controls::SetLookSensitivity(0.5f);
    // No frame has run since the setters, so the settings are pushed to the camera at once instead
    // of being polled by it.
    EXPECT_TRUE(m_follow->m_invertX);
    EXPECT_TRUE(m_follow->m_invertY);
    EXPECT_EQ(m_follow->m_OptionSensitivity, 0.5f);
}

TEST_F(FollowCameraTest, TheGuardedFrameTimeIsNeverZero)
{
    // A frame of no length is reported as 0.0001 seconds, which keeps anything divided by the
    // frame time finite; an ordinary frame passes through unchanged.
    Frames(1, 0.0f);
    EXPECT_EQ(FollowCamera::InternalDeltaTime(), 0.0001f);
    Frames(1, c_frame);
    EXPECT_FLOAT_EQ(FollowCamera::InternalDeltaTime(), c_frame);
}

// ------------------------------------------------------------------------------------ orbit and input

TEST_F(FollowCameraTest, SphericalFormRoundTripsWithItsOwnConstants)
{
    const Vector3 behind = FollowCamera::CartesianToSpherical(Vector3(0.0f, 0.0f, -0.9f));
    EXPECT_NEAR(behind.x, 0.9f, 1e-6f);
    EXPECT_NEAR(behind.y, -1.5707963f, 1e-6f);
    // The leftover is about -0.0008. The tolerance of 1e-6 is far smaller, so replacing 1.57 by a
    // more exact constant in one direction of the conversion fails here.
    EXPECT_NEAR(behind.z, 1.57f - 1.5707963f, 1e-6f) << "1.57 stands for the half turn";
    const Vector3 back = FollowCamera::SphericalToCartesian(behind);
    EXPECT_NEAR(back.z, -0.9f, 1e-5f);
    // The zero vector has no direction, and a plain division by its length would give NaN; the
    // conversion answers zero instead.
    EXPECT_EQ(FollowCamera::CartesianToSpherical(Vector3()), Vector3());
    EXPECT_EQ(FollowCamera::RemoveDeadZone(0.05f, 0.1f), 0.0f);
    // The dead zone is subtracted as well as tested, and the sign is kept: -0.5 becomes -0.4.
    // Input therefore starts from zero at the edge of the zone and does not jump.
    EXPECT_NEAR(FollowCamera::RemoveDeadZone(-0.5f, 0.1f), -0.4f, 1e-6f);
}

TEST_F(FollowCameraTest, AMouseMoveInsideTheDeadZoneTurnsNothingAndALargerOneTurns)
{
    const float azimuth = m_follow->m_sIdealSpherical.y;
    MouseBy(0.5f, 0.0f);  // 0.05 of an axis
    Frames(1);
    EXPECT_EQ(m_follow->m_rightH, 0.0f);
    EXPECT_FALSE(m_follow->UserControlled());
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, azimuth, 1e-5f);

    MouseBy(5.0f, 0.0f);
    Frames(1);
    EXPECT_NE(m_follow->m_rightH, 0.0f);
    EXPECT_TRUE(m_follow->UserControlled());
    EXPECT_TRUE(m_follow->m_isPCInput);
    // The heading eases towards its goal, so a few more frames are needed before the turn is large
    // enough to measure.
    Frames(3);
    // The azimuth wraps at a full turn, so a plain difference could be wrong: 6.2 and 0.1 are
    // about 0.18 apart, not 6.1. The sign is dropped because the direction is not the subject
    // here.
    EXPECT_GT(std::abs(MathHelpers::MinimumAngle(azimuth, m_follow->m_sIdealSpherical.y, FollowCamera::c_twoPi)), 0.1f);
}

TEST_F(FollowCameraTest, LookInputIsIgnoredWhileBlockedOrOutsideFreeRoam)
{
    const float azimuth = m_follow->m_sIdealSpherical.y;
    m_follow->m_isInteractionBlocked = true;
    MouseBy(20.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(m_follow->m_rightH, 0.0f);
    // The block is lifted first, so the mode alone has to keep the next mouse move out.
    m_follow->m_isInteractionBlocked = false;
    m_master->m_gameModeManager->SetMode(eGameMode::kCustomization);
    MouseBy(20.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(m_follow->m_rightH, 0.0f);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, azimuth, 1e-4f);
    // The outfit screen's free look reads the input in any mode.
    m_follow->m_isCustomizationFreeLook = true;
    MouseBy(20.0f, 0.0f);
    Frames(1);
    EXPECT_NE(m_follow->m_rightH, 0.0f);
}

TEST_F(FollowCameraTest, TheResetInputPutsTheCameraBackBehindOncePerPress)
{
    for (int32_t i = 0; i < 5; ++i)
    {
        MouseBy(10.0f, -20.0f);
        Frames(1);
    }
    // Guards the test itself: had the camera not been raised first, finding the altitude at zero
    // after the reset would prove nothing.
    ASSERT_GT(m_follow->m_sAltitudeAngle, 0.3f);
    // A direction other than zero is set so that the reset can be seen to clear it.
    m_follow->SetCenteredAimDirection(Vector3(1.0f, 0.0f, 0.0f));
    QuorvEngine::Input::script().At(QuorvEngine::Time::frameCount() + 1).MousePress(2);
    // One frame has to finish the whole return. The camera snaps by way of shortened travel times,
    // and these must be back at their normal values by the end of the same frame.
    Frames(1);
    EXPECT_TRUE(m_follow->m_resetCamera);
    EXPECT_EQ(m_follow->centeredAimDirection(), Vector3());
    EXPECT_FALSE(m_follow->UserControlled());
    EXPECT_NEAR(m_follow->m_sAltitudeAngle, 0.0f, 1e-4f);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, 4.712f, 1e-3f) << "behind the character again";
    EXPECT_EQ(m_follow->m_collisionTravelTime, 0.1f) << "the snap times are put back";
    Frames(2);
    EXPECT_TRUE(m_follow->m_resetCamera) << "held";
    // m_resetCamera stays set while the button is down and clears after the release, which is what
    // keeps a held button from counting as a new press.
    QuorvEngine::Input::script().At(QuorvEngine::Time::frameCount() + 1).MouseRelease(2);
    Frames(2);
    EXPECT_FALSE(m_follow->m_resetCamera);
}

TEST_F(FollowCameraTest, TheCharacterMeshHidesOnlyWhenTheCameraIsInItInACrampedSpace)
{
    Entity* mesh = Entity::Create("Char_Mesh", m_engine->entryScene());
    mesh->transform()->SetParent(m_character->transform(), false);
    CharController::s_mainCharacterMesh = mesh;
    // With a minimum of 5 the camera, 0.9 away, counts as inside the character, so the cramped
    // space is the one condition left to vary.
    m_follow->m_crampedCharacterClipMinimum = 5.0f;
    Frames(1);
    EXPECT_TRUE(mesh->activeSelf()) << "close, but not cramped";
    // The underside hangs 0.45 above the target, low enough for the upward test to call the space
    // cramped.
    Entity* ceiling = Box(m_follow->m_sTargetPos + Vector3(0.0f, 0.5f, 0.0f), Vector3(4.0f, 0.1f, 4.0f));
    Frames(1);
    ASSERT_TRUE(m_follow->IsCrampedSpace());
    EXPECT_FALSE(mesh->activeSelf());
    QuorvEngine::DestroyImmediate(ceiling);
    m_follow->m_crampedCharacterClipMinimum = 0.28f;
    Frames(1);
    EXPECT_TRUE(mesh->activeSelf());
}

TEST_F(FollowCameraTest, APadStickSwungThroughFoldsItsMomentumIntoThatFrame)
{
    BrimorTest::FakeThumbstick stick(eJoystickKey::kRightStickX, eJoystickKey::kRightStickY);
    JoystickInputManager* pads = JoystickInputManager::Singleton();
    ASSERT_NE(pads, nullptr);
    // The manager is given the address of a local object, so it has to be unregistered before the
    // test returns.
    pads->RegisterDigitalThumbstick(&stick);
    stick.m_horizontal = -1.0f;
    Frames(5);
    const float built = m_follow->m_camHMomentum;
    EXPECT_GT(built, 0.0f) << "a stick to the left builds momentum to the right of the input";
    EXPECT_FALSE(m_follow->m_isPCInput);

    stick.m_horizontal = 1.0f;
    Frames(1);
    const float h = 0.9f;  // full stick less the dead zone
    const float sensitivity = m_follow->m_OptionSensitivity;
    // The momentum built up to the left enters twice, once scaled by the sensitivity together with
    // the new stick value and once on its own, and the sum is scaled by the frame time. The full
    // stick counts as 0.9 because 0.1 of dead zone is taken off.
    const float expected = (sensitivity * (built - 0.7f * m_follow->m_joystickHFactor * h) + built) * c_frame;
    EXPECT_NEAR(m_follow->m_rightH, expected, 1e-4f);
    // Nothing of the old momentum remains after the swing: the value is one frame's growth from
    // zero, with the opposite sign.
    EXPECT_NEAR(m_follow->m_camHMomentum, -m_follow->m_camMomentumStep * c_frame * h, 1e-5f) << "restarted, growing the other way";
    pads->UnregisterDigitalThumbstick(&stick);
}

TEST_F(FollowCameraTest, LeftAloneTheCameraSwingsBehindTheTravelButNotAboutWhenWalkedAt)
{
    // This is 0.12 of an axis, just past the dead zone: enough to count as steering, yet it hardly
    // moves the heading that the test then expects to hold.
    MouseBy(1.2f, 0.0f);
    Frames(1);
    ASSERT_TRUE(m_follow->UserControlled());
    const float held = m_follow->m_sIdealSpherical.y;

    // Walking along +x: while the player still steers, the camera holds.
    Walk(1.0f, 0.0f);
    // The player keeps control for 1.75 seconds after the last input. Stopping three frames short
    // leaves room for rounding, so the checks below still fall inside that time.
    const int32_t waitFrames = static_cast<int32_t>(1.75f / c_frame) - 3;
    for (int32_t i = 0; i < waitFrames; ++i)
    {
        m_character->transform()->SetPosition(m_character->transform()->position() + Vector3(0.05f, 0.0f, 0.0f));
        Frames(1);
    }
    EXPECT_TRUE(m_follow->UserControlled());
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, held, 0.05f);

    float previous = m_follow->m_sIdealSpherical.y;
    float fastest = 0.0f;
    for (int32_t i = 0; i < 150; ++i)
    {
        m_character->transform()->SetPosition(m_character->transform()->position() + Vector3(0.05f, 0.0f, 0.0f));
        Frames(1);
        const float now = m_follow->m_sIdealSpherical.y;
        // Records the fastest turn of any single frame in radians per second, because an average
        // would hide one frame that jumped.
        fastest = std::max(fastest, std::abs(MathHelpers::MinimumAngle(previous, now, FollowCamera::c_twoPi)) / c_frame);
        previous = now;
    }
    EXPECT_FALSE(m_follow->UserControlled());
    EXPECT_LE(fastest, 3.0f + 1e-3f);
    // The lower bound keeps the speed limit above from passing on a camera that did not turn at
    // all.
    EXPECT_GT(fastest, 0.5f);
    // Half a turn points along -x, the side behind somebody who travels along +x. The camera comes
    // here from about 4.712, a quarter turn away.
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, 3.14159f, 0.05f) << "behind travel along +x";

    // Walking straight at the camera leaves it where it is.
    const float facing = m_follow->m_sIdealSpherical.y;
    // The camera now sits on the -x side, so these steps bring the character towards it. Swinging
    // behind the new travel would take half a turn, far beyond the tolerance.
    for (int32_t i = 0; i < 30; ++i)
    {
        m_character->transform()->SetPosition(m_character->transform()->position() + Vector3(-0.05f, 0.0f, 0.0f));
        Frames(1);
    }
    EXPECT_NEAR(m_follow->m_sIdealSpherical.y, facing, 0.05f);
}

TEST_F(FollowCameraTest, LookingDownIsCappedAndZoomsInToItsSettledDistance)
{
    for (int32_t i = 0; i < 20; ++i)
    {
        MouseBy(0.0f, -40.0f);
        Frames(1);
        // Checked on every frame, since a goal that passed the cap and came back would go
        // unnoticed at the end.
        EXPECT_LE(m_follow->m_goalVSpherical, 0.8f);
    }
    EXPECT_EQ(m_follow->m_goalVSpherical, 0.8f);
    Frames(5);
    EXPECT_NEAR(m_follow->m_sAltitudeAngle, 0.8f, 1e-3f);
    // Looking down as far as allowed takes 0.51 off the distance of 0.9 and leaves 0.39.
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f - 0.51f, 1e-3f);
    EXPECT_GT(m_follow->transform()->position().y, m_follow->m_sTargetPos.y);

    for (int32_t i = 0; i < 30; ++i)
    {
        MouseBy(0.0f, 40.0f);
        Frames(1);
        EXPECT_GE(m_follow->m_goalVSpherical, -0.5f);
    }
    EXPECT_EQ(m_follow->m_goalVSpherical, -0.5f);

    m_follow->m_followDist = -3.0f;
    // A negative follow distance would put the camera on the other side of the target, so the
    // ideal distance has a floor of 0.01.
    EXPECT_EQ(m_follow->IdealDistance(), 0.01f);
}

TEST_F(FollowCameraTest, DrivableValuesRevertAndAZeroPadFactorLeavesTheOrbitANumber)
{
    // Zero pad factors and zero momentum limits are the hard case: a division by any of them would
    // turn the orbit into NaN, which later frames would carry on. The full stick on both axes
    // below drives that path.
    m_follow->SetDrivableValues(2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(m_follow->mouseSensitivity(), 3.0f);
    EXPECT_EQ(m_follow->joystickSensitivity(), 0.0f);
    BrimorTest::FakeThumbstick stick(eJoystickKey::kRightStickX, eJoystickKey::kRightStickY);
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    stick.m_vertical = 1.0f;
    stick.m_horizontal = 1.0f;
    Frames(4);
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
    EXPECT_TRUE(std::isfinite(m_follow->m_sAltitudeAngle));
    EXPECT_TRUE(std::isfinite(m_follow->transform()->position().x));

    m_follow->RevertDrivableValues();
    EXPECT_EQ(m_follow->m_mouseHFactor, 3.5f);
    EXPECT_EQ(m_follow->m_joystickVFactor, 1.5f);
    EXPECT_EQ(m_follow->m_camMomentumMax, 4.0f);
    m_follow->OverrideFreedom(0.25f, 2.0f);
    // The second value is clamped from 2 to 1, while 0.25 lies within range and passes unchanged.
    EXPECT_EQ(m_follow->m_momentumOverride, QuorvEngine::Vector2(0.25f, 1.0f));
}

// ------------------------------------------------------------------------------------------ collision

TEST_F(FollowCameraTest, APoleBlockingOneOrTwoLinesLeavesTheDistance)
{
    const Vector3 origin = m_follow->m_sTargetPos;
    const Vector3 right = m_follow->transform()->right();
    const Vector3 estimate = Estimate();
    // Thin poles a tenth of the way along the right line, then also along the left one.
    const Vector3 onRight = origin + right * 0.3f + (estimate + right * 0.01f - (origin + right * 0.3f)) * 0.1f;
    // The side lines start 0.3 from the target and close to 0.01 at the camera. A tenth of the way
    // along they are still about 0.27 from the centre line, so a pole 0.04 wide touches its own
    // line and leaves the centre free.
    const Vector3 onLeft = origin - right * 0.3f + (estimate - right * 0.01f - (origin - right * 0.3f)) * 0.1f;
    Box(onRight, Vector3(0.04f, 0.1f, 0.04f));
    Frames(5);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f, 1e-3f);
    EXPECT_FALSE(m_follow->m_collidedLastFrame);
    Box(onLeft, Vector3(0.04f, 0.1f, 0.04f));
    // The distance may ease over several frames, so five are run to let a wrong pull-in become
    // visible.
    Frames(5);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f, 1e-3f);
}

TEST_F(FollowCameraTest, ACameraSphereInsideAWallJumpsInWithinTwoFrames)
{
    const Vector3 estimate = Estimate();
    const Vector3 sight = (estimate - m_follow->m_sTargetPos).normalized();
    Entity* wall = Box(estimate, Vector3(3.0f, 3.0f, 0.4f));
    // Turned to face the line of sight so that the thickness of 0.4 lies along it: the near face
    // is then 0.2 closer to the target than the estimated camera point, which is inside the wall.
    wall->transform()->SetRotation(Quaternion::LookRotation(sight));
    Frames(2);
    const float afterTwo = m_follow->m_sIdealSpherical.x;
    EXPECT_LT(afterTwo, 0.9f - 0.15f);
    EXPECT_GE(afterTwo, 0.0001f);
    Frames(10);
    // An eased approach would still be closing in after two frames, and ten more would shift it by
    // more than 0.02.
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, afterTwo, 0.02f) << "it jumped, it did not ease in";
    EXPECT_TRUE(std::isfinite(m_follow->transform()->position().x));
}

TEST_F(FollowCameraTest, GeometryOffTheCollisionLayerAndAMissingLayerAreIgnored)
{
    const Vector3 estimate = Estimate();
    Box(estimate, Vector3(3.0f, 3.0f, 0.4f), "Default");
    Frames(5);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f, 1e-3f);

    Box(estimate, Vector3(3.0f, 3.0f, 0.4f));
    // The wall just added is on the right layer and would pull the camera in. With a layer name
    // that does not exist, the casts must hit nothing instead of everything.
    m_follow->m_cameraCollisionLayer = "NoSuchLayer";
    Frames(5);
    EXPECT_NEAR(m_follow->m_sIdealSpherical.x, 0.9f, 1e-3f);
}

TEST_F(FollowCameraTest, ALowCeilingMakesTheSpaceCrampedAndEasesTheHeightLimitDown)
{
    const Vector3 target = m_follow->m_sTargetPos;
    // The upward test's sphere (radius 0.25) meets the ceiling after 0.3 of travel.
    Box(target + Vector3(0.0f, 0.55f + 0.05f, 0.0f), Vector3(4.0f, 0.1f, 4.0f));
    const float freeLimit = m_follow->m_maximumAllowableHeight;
    Frames(1);
    EXPECT_TRUE(m_follow->IsCrampedSpace());
    // The underside is at 0.55 and a sphere of radius 0.25 travels 0.3 before touching it. What
    // remains is 0.25, plus the radius squared, 0.0625, which gives 0.3125.
    EXPECT_NEAR(m_follow->m_heightSubtractive, 0.55f - 0.3f + 0.0625f, 1e-3f);
    const float limitAfterOne = m_follow->m_maximumAllowableHeight;
    EXPECT_LT(limitAfterOne, freeLimit);
    // After one frame the limit lies strictly between its old value and its goal, so it is easing
    // down; a jump would already have reached the goal.
    EXPECT_GT(limitAfterOne, target.y + 0.3f);
    Frames(30);
    EXPECT_NEAR(m_follow->m_maximumAllowableHeight, target.y + 0.3f, 1e-2f);
    EXPECT_LE(m_follow->transform()->position().y, target.y + 0.3f + 1e-3f);
}

TEST_F(FollowCameraTest, AnInsideCornerBesideTheSightLineSetsARailTheCameraRidesIn)
{
    // The character moves with a wall stub left of the line of sight (any heading counts); the short
    // line from the target to the left side point is clear.
    m_follow->m_iCornerMinMoveAngle = -1.0f;
    Walk(0.0f, 1.0f);
    const Vector3 origin = m_follow->m_sTargetPos;
    const Vector3 left = -m_follow->transform()->right();
    const Vector3 side = origin + left * 0.3f;
    // Both ends are shifted left by the same 0.3, so this side line runs parallel to the line of
    // sight and a small stub on it leaves the sight line clear.
    const Vector3 cameraSide = Estimate() + left * 0.3f;
    Entity* stub = Box((side + cameraSide) * 0.5f, Vector3(0.1f, 0.1f, 0.1f));
    stub->transform()->SetRotation(Quaternion::LookRotation(cameraSide - side));
    Frames(1);
    EXPECT_FALSE(m_follow->m_collidedLastFrame) << "no line of sight is blocked";
    EXPECT_GT(m_follow->m_cameraRailHit, 0.0f);
    // The stub is centred halfway along the side line, so its near face has to be met before the
    // half.
    EXPECT_LT(m_follow->m_cameraRailHit, (cameraSide - side).magnitude() * 0.5f);
    const float rail = m_follow->m_cameraRailHit;
    Frames(3);
    EXPECT_LT(m_follow->m_sIdealSpherical.x, 0.9f - 0.1f);
    // The camera eases inwards but stops at the rail, apart from a small allowance; going further
    // would be a collision response, although nothing blocks the view.
    EXPECT_GE(m_follow->m_sIdealSpherical.x, rail - 0.011f);
    EXPECT_TRUE(m_follow->m_isReturningFromCollision);
}

TEST_F(FollowCameraTest, TheSecondaryCollisionRecastReportsToTheEngineLog)
{
    QuorvEngine::Debug::SetLogEnabled(true);
    const Vector3 estimate = Estimate();
    // Run 3 is past the limit and returns before it logs or casts anything, so the log stays empty
    // even though logging is on.
    m_follow->SecondaryCollision(estimate, 3);
    EXPECT_TRUE(m_engineLog.empty()) << "past its run limit";
    // Nothing stands between the target and the camera, so the cast finds no hit and says so.
    m_follow->SecondaryCollision(estimate, 0);
    EXPECT_TRUE(EngineLogged("SecondaryCollision 0"));
    EXPECT_TRUE(EngineLogged("Could not execute Secondary Collision cast"));

    const Vector3 sight = estimate - m_follow->m_sTargetPos;
    Entity* wall = Box(m_follow->m_sTargetPos + sight * 0.5f, Vector3(3.0f, 3.0f, 0.1f));
    wall->transform()->SetRotation(Quaternion::LookRotation(sight));
    // Emptied so that the failure logged by the previous call cannot be mistaken for one from the
    // next.
    m_engineLog.clear();
    m_follow->SecondaryCollision(estimate, 0);
    EXPECT_FALSE(EngineLogged("Could not execute"));
    EXPECT_TRUE(m_follow->m_collidedLastFrame);
    EXPECT_LT(m_follow->m_currentCollisionOffset, sight.magnitude() * 0.5f);
    // The recast writes the distance directly without easing, so both values are equal to the last
    // bit.
    EXPECT_EQ(m_follow->m_sIdealSpherical.x, m_follow->m_currentCollisionOffset);
}

// ----------------------------------------------------------------------------------------------- locks

TEST_F(FollowCameraTest, LockingWithTheFlagIsRefusedAndAPositionLockOnlyTurns)
{
    // The flag alone says nothing about where to lock, so true is refused with a warning; only
    // false is accepted, as an unlock.
    m_follow->SetIsLocked(true);
    EXPECT_TRUE(m_output.HasWarning("FollowCamera.IsLocked cannot be set to true."));
    EXPECT_FALSE(m_follow->IsLocked());

    m_follow->m_isPositionLocked = true;
    const Vector3 position = m_follow->transform()->position();
    const Vector3 forward = m_follow->forward();
    for (int32_t i = 0; i < 5; ++i)
    {
        MouseBy(20.0f, 0.0f);
        Frames(1);
        // Compared exactly after every frame: under a position lock even a small drift from orbit
        // or shoulder offset would be wrong.
        EXPECT_EQ(m_follow->transform()->position(), position);
    }
    EXPECT_GT(Vector3::Angle(forward, m_follow->forward()), 1.0f);
    EXPECT_NE(m_follow->GetCurrentAimValues().x, 0.0f);

    m_follow->SetIsLocked(false);
    EXPECT_FALSE(m_follow->IsLocked());
}

TEST_F(FollowCameraTest, PointAndHeadLocksPlaceTheCameraAndUnlockingPutsItBack)
{
    m_follow->LockCameraToPoint(Vector3(2.0f, 3.0f, 4.0f));
    Frames(2);
    EXPECT_EQ(m_follow->transform()->position(), Vector3(2.0f, 3.0f, 4.0f)) << "no shoulder offset under a lock";
    EXPECT_EQ(m_eye->transform()->position(), Vector3(2.0f, 3.0f, 4.0f));

    // The two locks are separate flags, so the point lock is switched off by hand before the head
    // lock is tried.
    m_follow->m_isPointLocked = false;
    m_follow->m_isPositionHeadLocked = true;
    m_character->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    Frames(1);
    // The head lock puts the camera 1.4 above the character's position with no shoulder offset:
    // (1, 0, 0) becomes (1, 1.4, 0).
    EXPECT_EQ(m_follow->transform()->position(), Vector3(1.0f, 1.4f, 0.0f));

    m_follow->Halt();
    EXPECT_EQ(m_follow->m_rightH, 0.0f);
    m_follow->UnlockCamera();
    EXPECT_FALSE(m_follow->IsLocked());
    // No frame has run since the unlock, so UnlockCamera itself places the camera again.
    EXPECT_LT(m_follow->transform()->position().z, -0.8f) << "behind the character again";
}

TEST_F(FollowCameraTest, ALineLockLookingBetweenItsEndsLooksThereWithoutOffset)
{
    m_eye->transform()->SetPosition(Vector3(0.0f, 1.5f, -3.0f));
    const Vector3 start(-2.0f, 1.5f, 2.0f);
    const Vector3 end(2.0f, 1.5f, 2.0f);
    const Vector3 between(0.5f, 1.5f, 2.0f);
    // The lock takes its starting look from the main camera, so that pose is set first, with no
    // frame in between that could overwrite it.
    m_eye->transform()->SetRotation(Quaternion::LookRotation(between - m_eye->transform()->position()));
    m_follow->LockCameraToLine(start, end, false, false);
    EXPECT_TRUE(m_follow->IsLocked());
    EXPECT_LT(m_follow->m_lineLockOffset.magnitude(), 1e-3f);
    const Vector3 look = start + (end - start) * m_follow->m_lineLockLerp;
    EXPECT_LT(Vector3::Distance(look, between), 1e-3f);

    m_follow->UnlockCamera();
    EXPECT_FALSE(m_follow->IsLocked());
}

TEST_F(FollowCameraTest, ABadMatrixOrANaNPoseMovesNothing)
{
    const Vector3 before = m_follow->transform()->position();
    // A camera matrix needs four rows; three are reported as an error and leave the pose
    // untouched.
    const std::vector<Vector4> three = {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0)};
    m_follow->SetCameraMatrix(three);
    EXPECT_TRUE(m_output.HasError("Incorrect matrix sent to setCameraMatrix"));
    EXPECT_EQ(m_follow->transform()->position(), before);

    QuorvEngine::Debug::SetLogEnabled(true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fourth row carries the position, so the NaN has to be caught before it reaches the
    // transform.
    const std::vector<Vector4> lost = {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(nan, 0, 0, 0)};
    m_follow->SetCameraMatrix(lost);
    EXPECT_TRUE(EngineLogged("FailedToResolveCollision"));
    EXPECT_EQ(m_follow->transform()->position(), before);

    m_character->transform()->SetPosition(Vector3(nan, 0.0f, 0.0f));
    // Each frame starts from the result of the last, so one NaN let in would stay. Several frames
    // make sure the camera remains at finite coordinates.
    Frames(3);
    const Vector3 after = m_follow->transform()->position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
}

// ------------------------------------------------------------------------------------------- hand-over

class FollowCameraHandOverTest : public FollowCameraTest
{
protected:
    void SetUp() override
    {
        FollowCameraTest::SetUp();
        m_story.nodeName = "FreeroamCamera";
        m_story.focalLength = 24.0f;
        m_story.useDepthOfField = true;
        m_story.aperture = 2.0f;
        m_story.SetLocalPosition(Vector3(0.0f, 4.0f, -8.0f));
        m_story.SetLocalRotation(Quaternion::LookRotation(Vector3(0.0f, -0.3f, 1.0f)));
    }
    void TearDown() override
    {
        // The camera holds the address of m_story, a member of this fixture, so the link is cut
        // while both still exist.
        m_follow->SetDrivenCam(nullptr);
        FollowCameraTest::TearDown();
    }

    PlotloomData::CameraInstance m_story;
};

TEST_F(FollowCameraHandOverTest, AStartBlendWithoutTimeEndsOnTheNextStepAtFullWeight)
{
    m_follow->SetDrivenCam(&m_story);
    EXPECT_TRUE(m_follow->m_isCameraDriver);
    m_follow->m_initialStartFocalLength = 24.0f;
    m_follow->SetIsFreeroamStart(true);
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    // Switched on again after the blend was set up, so finding it off below can only come from the
    // blend's last step.
    m_story.useDepthOfField = true;
    // With no time to divide by, progress has no meaningful fraction; the blend has to finish on
    // the next step with its end values fully applied.
    m_follow->m_cameraStartTransitionTime = 0.0f;
    Frames(1);
    EXPECT_FALSE(m_follow->isFreeroamStart());
    EXPECT_FALSE(FreeRoamWindow::s_hideUI);
    EXPECT_FALSE(m_story.useDepthOfField);
    EXPECT_FALSE(m_story.useColorStrokes);
    EXPECT_FALSE(m_story.useCustomVignette);
    EXPECT_FLOAT_EQ(m_story.focalLength, 30.68f);
}

TEST_F(FollowCameraHandOverTest, TheAppliedWeightNeverLeadsThePositionsProgress)
{
    m_follow->SetDrivenCam(&m_story);
    m_follow->m_initialStartFocalLength = 24.0f;
    m_follow->SetIsFreeroamStart(true);
    m_follow->m_cameraStartTransitionTime = 1.0f;
    // The low speed limit makes the position lag behind the clock, which is the case where a
    // weight based on time alone would run ahead.
    m_follow->m_cameraStartMaxTransitionSpeed = 4.0f;
    bool blended = false;
    for (int32_t i = 0; i < 300 && m_follow->isFreeroamStart(); ++i)
    {
        Frames(1);
        // On the frame that ends the blend its start and goal positions no longer describe a
        // movement, so the checks below are skipped.
        if (!m_follow->isFreeroamStart())
            break;
        blended = true;
        const float remaining = Vector3::Distance(m_follow->m_currentStartPosition, m_follow->m_desiredStartPosition);
        ASSERT_GT(m_follow->m_desiredStartInitialDistance, 0.01f);
        // The weight may not exceed the share of the way covered: with 8 units at the start and 2
        // remaining it is at most 0.75. The next check also holds it to the progress of the timer.
        EXPECT_LE(m_follow->currentTransitionLerp, 1.0f - remaining / m_follow->m_desiredStartInitialDistance + 1e-5f);
        EXPECT_LE(m_follow->currentTransitionLerp, m_follow->m_startTransitionLerp + 1e-6f);
        EXPECT_EQ(m_eye->transform()->position(), m_follow->m_currentStartPosition);
        EXPECT_TRUE(m_follow->m_isInteractionBlocked);
    }
    // Shows that the checks in the loop ran at least once; a blend that ended at once would
    // otherwise pass unseen.
    EXPECT_TRUE(blended);
    EXPECT_FALSE(m_follow->isFreeroamStart());
    EXPECT_FALSE(m_follow->m_isInteractionBlocked);
    EXPECT_FALSE(m_story.useDepthOfField);
    EXPECT_EQ(m_follow->m_cameraStartMaxTransitionSpeed, 500.0f);
}

TEST_F(FollowCameraHandOverTest, HalfwayTheLensAndLookAreHalfwayToTheLocationsDefaults)
{
    m_follow->SetDrivenCam(&m_story);
    m_follow->m_initialStartFocalLength = 20.0f;
    m_follow->m_initialStartDOFAperture = 4.0f;
    m_follow->m_fromVignetteSettings.m_vignetting = 1.0f;
    m_follow->m_fromColorCorrectionSettings.m_colorCorrectionWeight = 1.0f;
    m_follow->TransitionCameraValues(0.5f);
    const auto& vignette = PlotloomData::LocationInstance::s_defaultVignetteSettings;
    const auto& correction = PlotloomData::LocationInstance::s_defaultColorCorrectionSettings;
    // Halfway from 20 to 30.68 is 25.34. The aperture goes from 4 to 0 and so stands at 2.
    EXPECT_FLOAT_EQ(m_story.focalLength, 20.0f + 0.5f * (30.68f - 20.0f));
    EXPECT_FLOAT_EQ(m_story.aperture, 2.0f);
    EXPECT_TRUE(m_story.useColorStrokes);
    EXPECT_TRUE(m_story.useCustomVignette);
    EXPECT_FLOAT_EQ(m_story.vignetting, 0.5f * (1.0f + vignette.m_vignetting));
    EXPECT_FLOAT_EQ(m_story.colorCorrectionWeight, 0.5f * (1.0f + correction.m_colorCorrectionWeight));
    // A weight above 1 counts as the end: the aperture stops at 0 instead of running on to -4, and
    // the temporary strokes and vignette are switched off.
    m_follow->TransitionCameraValues(2.0f);
    EXPECT_FALSE(m_story.useColorStrokes);
    EXPECT_FALSE(m_story.useCustomVignette);
    EXPECT_FLOAT_EQ(m_story.aperture, 0.0f);
}

TEST_F(FollowCameraHandOverTest, HoldingOnAPointTheMainCameraLooksThereWhileTheComponentFollows)
{
    m_follow->SetDrivenCam(&m_story);
    Frames(1);
    int32_t turned = 0;
    const Vector3 point(3.0f, 1.0f, 4.0f);
    // The fixture's address identifies who asked, and the same one is passed to StopPointingAt.
    // The callback counts finished turns, so running it every frame would show in the count.
    m_follow->PointAt(point, this, [&turned] { ++turned; });
    EXPECT_EQ(m_follow->specificTween(), 1);
    EXPECT_TRUE(m_follow->m_isInteractionBlocked);
    for (int32_t i = 0; i < 200 && m_follow->specificTween() == 1; ++i)
        Frames(1);
    // The state reads 1 while turning to the point, -1 while holding on it, 2 while turning back
    // and 0 when free. The loop's limit of 200 frames turns a stuck state into a failure instead
    // of a hang.
    ASSERT_EQ(m_follow->specificTween(), -1);
    EXPECT_EQ(turned, 1);
    Frames(1);
    const Vector3 eye = m_eye->transform()->position();
    EXPECT_LT(Vector3::Angle(m_eye->transform()->forward(), point - eye), 2.0f);

    m_character->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.3f));
    Frames(5);
    EXPECT_GT(m_follow->m_sTargetPos.z, 0.25f) << "the component goes on following";
    // Only the look is held; the position is still copied from the component, so the main camera
    // moves along with the character.
    EXPECT_EQ(m_eye->transform()->position(), m_follow->transform()->position());
    EXPECT_LT(Vector3::Angle(m_eye->transform()->forward(), point - m_eye->transform()->position()), 10.0f);
    EXPECT_EQ(turned, 1);

    m_follow->StopPointingAt(this, [&turned] { ++turned; });
    EXPECT_EQ(m_follow->specificTween(), 2);
    for (int32_t i = 0; i < 200 && m_follow->specificTween() == 2; ++i)
        Frames(1);
    EXPECT_EQ(m_follow->specificTween(), 0);
    EXPECT_EQ(turned, 2);
}

TEST_F(FollowCameraHandOverTest, TheFreeLookFocalLengthIsOnlyWrittenInFreeLook)
{
    // Outside free look the value is refused with a warning and keeps its default of 30.68, so a
    // later blend still ends on the usual lens.
    m_follow->SetDesiredStartFocalLength(40.0f);
    EXPECT_TRUE(m_output.HasWarning("Cannot set FollowCamera.m_desiredStartFocalLength because it is not a freelook"));
    EXPECT_EQ(m_follow->desiredStartFocalLength(), 30.68f);
    m_follow->m_isFreelook = true;
    m_follow->SetDesiredStartFocalLength(40.0f);
    EXPECT_EQ(m_follow->desiredStartFocalLength(), 40.0f);

    // A driven camera in free look keeps its own lens.
    m_follow->SetDrivenCam(&m_story);
    EXPECT_EQ(m_story.focalLength, 24.0f);
    m_follow->m_isFreelook = false;
}

TEST_F(FollowCameraHandOverTest, WarmStepsWithCollisionAndADrivenCameraAllocateNothing)
{
    // The late step on its own: the rest of the frame is other components' business.
    m_follow->entity()->SetActive(false);
    auto* stepped = Entity::Create("SteppedFollowCamera", m_engine->entryScene())->AddComponent<SteppedFollowCamera>();
    m_master->OverrideFollowCam(stepped);
    Frames(3);
    for (int32_t i = 0; i < 10; ++i)
        Box(Vector3(-3.0f + 0.6f * static_cast<float>(i), 0.5f, 3.0f), Vector3(0.5f, 1.0f, 0.5f));
    // A wall around the camera's present position keeps the collision code busy, since an
    // undisturbed orbit would leave that path unmeasured.
    Box(stepped->transform()->position(), Vector3(3.0f, 3.0f, 0.4f));
    stepped->SetDrivenCam(&m_story);
    Walk(0.0f, 1.0f);
    auto walk = [&] { m_character->transform()->SetPosition(m_character->transform()->position() + Vector3(0.0f, 0.0f, 0.01f)); };
    // Warm-up frames, so that buffers which grow on first use have reached their size before
    // counting starts.
    for (int32_t i = 0; i < 10; ++i)
    {
        walk();
        Frames(1);
    }
    EXPECT_TRUE(stepped->m_collidedLastFrame || stepped->m_isReturningFromCollision) << "the collision path runs";
    int64_t allocations = 0;
    for (int32_t i = 0; i < 10; ++i)
    {
        walk();
        // Created after the character has moved and dropped at the end of each pass, so the count
        // covers the late step and nothing around it.
        BrimorTest::AllocationCounter counter;
        stepped->Step();
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // TearDown releases m_story from m_follow only, so this second camera has to let go of it
    // here.
    stepped->SetDrivenCam(nullptr);
}

}  // namespace
