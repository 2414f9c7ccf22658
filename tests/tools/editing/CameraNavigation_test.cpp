/*
 * Drives the camera navigation with scripted pointer and key state and checks where the camera,
 * its pivot and the navigation's own flags end up. The fixture builds a display camera, a mouse
 * manager, a client and the navigation. The tests then write input straight into the shared mouse
 * state and virtual keyboard and call Navigate and UpdateTime by hand. Camera values are read and
 * written through the static camera manager, so they refer to whichever camera is active at that
 * moment. Input stays in force until a test replaces it, so one setup can feed many steps.
 */
#include "tools/editing/CameraNavigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"
#include "tests/ui/input/InputTestSupport.h"
#include "tools/PlotloomClient.h"
#include "ui/input/MouseInputManager.h"
#include "ui/input/VirtualKeyboard.h"

namespace {

using Cams = FablewickCameraManager;
using QuorvEngine::KeyCode;
using QuorvEngine::Vector3;

class CameraNavigationTest : public BrimorTest::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        QuorvEngine::Entity* display = QuorvEngine::Entity::Create("Display", m_engine->entryScene());
        display->SetTag("MainCamera");
        m_display = display->AddComponent<QuorvEngine::Camera>();
        QuorvEngine::Entity* tool = QuorvEngine::Entity::Create("Tool", m_engine->entryScene());
        m_mouse = tool->AddComponent<MouseInputManager>();
        m_client = tool->AddComponent<PlotloomClient>();
        m_nav = QuorvEngine::Entity::Create("Navigation", m_engine->entryScene())->AddComponent<ExpandedCameraNavigation>();
        m_client->m_camNav = m_nav;
        // The cameras must exist and workspace mode must be chosen before the frame below, because
        // the first test reads the active camera's reset pose straight after this setup.
        m_client->camMgr.CreateWorkspaceCameras("workspace-id", "block-id");
        m_client->camMgr.ToggleCameraMode(Cams::eCameraMode::kWorkspace, "", false);
        Frame();
    }

    // The pointer state the navigation reads this step: deltas (x, y, wheel) and button modes.
    void Mouse(const Vector3& deltas, eMouseMode left = eMouseMode::kUp, eMouseMode right = eMouseMode::kUp,
               eMouseMode middle = eMouseMode::kUp)
    {
        // Nothing in Mouse clears these values afterwards: a test that sets them once and steps
        // ten times feeds the same deltas ten times.
        m_mouse->m_mouseState->m_deltas = deltas;
        m_mouse->m_mouseState->m_mouseModes = {left, right, middle};
    }

    // The camera at from, looking at its pivot at to.
    void Place(const Vector3& from, const Vector3& to)
    {
        Cams::SetActiveCameraLocalPosition(from);
        Cams::SetActiveCameraOrbitPosition(to);
        // The rotation comes from to - from, so the two points must differ; equal points give no
        // direction to look in.
        Cams::SetActiveCameraLocalRotation(QuorvEngine::Quaternion::LookRotation(to - from));
    }

    static VirtualKeyboard& Keys() { return VirtualKeyboard::s_instance(); }
    static Vector3 Position() { return Cams::GetActiveCameraLocalPosition(); }
    static Vector3 Pivot() { return Cams::GetActiveCameraOrbitPosition(); }

    // One input and movement step; the speed flown in it.
    float Step(float dt)
    {
        // Taken before Navigate, so the result covers movement made by Navigate itself as well as
        // by UpdateTime. The result is a magnitude, which hides direction, and dt must not be
        // zero.
        const Vector3 before = Position();
        m_nav->Navigate();
        m_nav->UpdateTime(dt);
        return (Position() - before).magnitude() / dt;
    }

    // Returns one speed per step, in order. The growing vector allocates, so the allocation test
    // calls Step directly instead.
    std::vector<float> Fly(int n, float dt)
    {
        std::vector<float> speeds;
        for (int i = 0; i < n; ++i)
            speeds.push_back(Step(dt));
        return speeds;
    }

    QuorvEngine::Camera* m_display = nullptr;
    MouseInputManager* m_mouse = nullptr;
    PlotloomClient* m_client = nullptr;
    ExpandedCameraNavigation* m_nav = nullptr;
};

TEST_F(CameraNavigationTest, StartMakesThePivotCapsuleResetsTheCameraAndSwitchesOff)
{
    ASSERT_NE(m_nav->orbitObj.get(), nullptr);
    EXPECT_EQ(m_nav->orbitObj->name(), "CameraOrbitObject");
    EXPECT_FALSE(m_nav->orbitObj->GetComponent<QuorvEngine::Renderer>()->enabled()) << "showOrbitCapsule is off";
    // Being disabled does not hinder the other tests, since they call the navigation's methods
    // directly.
    EXPECT_FALSE(m_nav->enabled());
    EXPECT_EQ(CameraNavigation::s_instance, m_nav);
    EXPECT_EQ(Position(), Vector3(-10.0f, 10.0f, 10.0f));
    EXPECT_EQ(Pivot(), Vector3::zero);
    // Compared approximately because of rounding; the expected direction is (10, -10, -10)
    // normalised.
    EXPECT_TRUE(Vector3::Approximately(Cams::GetActiveCameraForward(), (Vector3::zero - Position()).normalized()));

    // A camera on its pivot looks along the identity; the capsule follows a camera's applied pivot.
    m_nav->showOrbitCapsule = true;
    m_nav->CameraReset(Vector3::zero);
    EXPECT_EQ(Cams::GetActiveCameraLocalRotation(), QuorvEngine::Quaternion::identity);
    EXPECT_TRUE(m_nav->orbitObj->GetComponent<QuorvEngine::Renderer>()->enabled());
    m_nav->ApplyOrbitObjectPos(Vector3(1, 2, 3));
    EXPECT_EQ(m_nav->GetOrbitObjectPos(), Vector3(1, 2, 3));
}

TEST_F(CameraNavigationTest, EdgeCasesTable)
{
    // One row of the table: act sets up input on top of the common start state and runs the
    // navigation, check looks at the result. Both are lambdas that capture by reference, so they
    // must run while this test's locals are alive.
    struct Case
    {
        std::string name;
        std::function<void()> act;
        std::function<void()> check;
    };
    // 50 units from the pivot at the origin; the expected zoom step and orbit radius below rest on
    // this distance.
    const Vector3 start(0.0f, 0.0f, -50.0f);
    const std::vector<Case> cases = {
        {"Alt with the left button on a top-down camera does not orbit",
         [&] {
             m_nav->lockToTopDown = true;
             Keys().KeyPressed(VirtualKeyboard::c_altCode1);
             Mouse(Vector3(100, 0, 0), eMouseMode::kPress);
             m_nav->Navigate();
         },
         [&] {
             EXPECT_EQ(Position(), start);
             // A zero m_planarDir shows that the blocked orbit did not turn into tracking either.
             EXPECT_EQ(m_nav->m_planarDir, Vector3::zero);
         }},
        {"with the middle button as well it tracks",
         [&] {
             m_nav->lockToTopDown = true;
             Keys().KeyPressed(VirtualKeyboard::c_altCode1);
             Mouse(Vector3(100, 50, 0), eMouseMode::kPress, eMouseMode::kUp, eMouseMode::kPress);
             // Tracking runs against the pointer at 0.001 a pixel: 100 pixels right gives -0.1 and
             // 50 up gives -0.05.
             m_nav->Navigate();
         },
         [&] { EXPECT_EQ(m_nav->m_planarDir, Vector3(-0.1f, -0.05f, 0.0f)); }},
        {"a wheel of 5e-6 with focus does nothing",
         [&] {
             Mouse(Vector3(0, 0, 5e-6f));
             m_nav->Navigate();
         },
         [&] { EXPECT_EQ(Position(), start); }},
        {"the same wheel without focus zooms",
         [&] {
             m_nav->SetQuorvHasFocus(false);
             Mouse(Vector3(0, 0, 5e-6f));
             // At the 2.4 units per wheel step of the next row, this wheel would move about
             // 1.2e-5, still a few float steps at z = -50, so the comparison can see it.
             m_nav->Navigate();
         },
         [&] { EXPECT_GT(Position().z, start.z); }},
        {"at 50 units a wheel of 1 moves 2.4 units forward",
         [&] {
             Mouse(Vector3(0, 0, 1));
             m_nav->Navigate();
         },
         [&] {
             EXPECT_NEAR(Position().z, start.z + 2.4f, 1e-4f);
             EXPECT_EQ(Pivot(), Vector3::zero);
         }},
        {"zooming past the pivot puts it 0.2 ahead",
         [&] {
             Place(Vector3(0, 0, -1), Vector3::zero);
             m_nav->ZoomInternal(1.0f, 1000.0f);  // rate 0.024: a 2.4 step, through the pivot
         },
         [&] {
             // From -1 a step of 2.4 ends at 1.4, beyond the old pivot at 0; the new pivot is then
             // 1.4 + 0.2 = 1.6.
             EXPECT_NEAR(Position().z, 1.4f, 1e-5f);
             EXPECT_NEAR(Pivot().z, 1.6f, 1e-5f);
         }},
        {"the wheel with the left button down changes the focal length, never past 400",
         [&] {
             // Starts one below the limit, so the wheel has to run into the clamp.
             Cams::SetActiveCameraFocalLength(399.0f);
             Mouse(Vector3(0, 0, 5), eMouseMode::kPress);
             m_nav->Navigate();
         },
         [&] {
             EXPECT_EQ(Cams::GetActiveCameraFocalLength(), 400.0f);
             EXPECT_EQ(Position(), start) << "no zoom";
         }},
        {"and never below 8",
         [&] {
             Cams::SetActiveCameraFocalLength(9.0f);
             Mouse(Vector3(0, 0, -5), eMouseMode::kPress);
             m_nav->Navigate();
         },
         [&] { EXPECT_EQ(Cams::GetActiveCameraFocalLength(), 8.0f); }},
        {"outside workspace mode the focal length stays",
         [&] {
             m_client->camMgr.ToggleCameraMode(Cams::eCameraMode::kBlock, "", false);
             // The loop placed the camera while workspace mode was active, so the pose and the
             // focal length are set again after the switch.
             Place(start, Vector3::zero);
             Cams::SetActiveCameraFocalLength(50.0f);
             Mouse(Vector3(0, 0, 5), eMouseMode::kPress);
             m_nav->Navigate();
         },
         [&] { EXPECT_EQ(Cams::GetActiveCameraFocalLength(), 50.0f); }},
        {"a 100-pixel orbit turns the view 3 degrees about the pivot",
         [&] {
             Keys().KeyPressed(VirtualKeyboard::c_altCode1);
             Mouse(Vector3(100, 0, 0), eMouseMode::kPress);
             m_nav->Navigate();
         },
         [&] {
             // 0.03 degrees a pixel gives 3 degrees for 100 pixels. The radius must stay at 50,
             // and the view must turn along so that it still faces the pivot.
             EXPECT_NEAR(Vector3::Angle(start, Position()), 3.0f, 1e-3f);
             EXPECT_NEAR(Position().magnitude(), 50.0f, 1e-3f);
             EXPECT_TRUE(Vector3::Approximately(Cams::GetActiveCameraForward(), -Position().normalized()));
         }},
        {"clearing focus releases W but not the modifiers",
         [&] {
             Keys().KeyCodePressed(KeyCode::W);
             Keys().KeyPressed(VirtualKeyboard::c_altCode1);
             Keys().KeyPressed(VirtualKeyboard::c_ctrlCode1);
             Keys().KeyPressed(VirtualKeyboard::c_shiftCode1);
             // Lets the navigation pick up the held keys first; otherwise the flags and m_dollyDir
             // checked below might never have been set, and the check would prove little.
             m_nav->Navigate();
             m_nav->SetQuorvHasFocus(false);
         },
         [&] {
             EXPECT_FALSE(Keys().GetKey(KeyCode::W));
             EXPECT_TRUE(Keys().AltPressed() && Keys().CtrlPressed() && Keys().ShiftPressed());
             EXPECT_FALSE(m_nav->m_altPressed || m_nav->m_ctrlPressed || m_nav->m_shiftPressed || m_nav->m_enableAll);
             EXPECT_EQ(m_nav->m_dollyDir, Vector3::zero);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows share one navigation and leave keys, flags, mode and focus behind; an Alt left
        // down, for instance, would change what the next row's pointer input means. Focal length
        // is not restored here, so the rows that check it set it themselves.
        Keys().ClearKeys();
        m_nav->lockToTopDown = false;
        m_nav->m_planarDir = Vector3::zero;
        // Must come before Place, which writes to the active camera; the focal length row leaves
        // block mode on.
        m_client->camMgr.ToggleCameraMode(Cams::eCameraMode::kWorkspace, "", false);
        Place(start, Vector3::zero);
        m_nav->SetQuorvHasFocus(true);
        c.act();
        c.check();
    }
}

TEST_F(CameraNavigationTest, ShiftAndWFlyUpTo45UnitsASecondAndStopOnRelease)
{
    m_nav->SetQuorvHasFocus(true);
    Place(Vector3::zero, Vector3(0, 0, 10));
    Keys().KeyPressed(VirtualKeyboard::c_shiftCode1);
    Keys().KeyCodePressed(KeyCode::W);
    Mouse(Vector3::zero);
    // 150 steps of 1/30 second are five seconds of flight, enough for the speed to settle at its
    // limit.
    const std::vector<float> speeds = Fly(150, 1.0f / 30.0f);
    for (size_t i = 1; i < speeds.size(); ++i)
    {
        // The slack absorbs rounding: speed is a difference of positions divided by dt. Up to 225
        // units out, floats lie about 1.5e-5 apart, which becomes roughly 5e-4 units a second.
        EXPECT_GE(speeds[i], speeds[i - 1] - 1e-3f) << "step " << i;
        EXPECT_LE(speeds[i], 45.0f + 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(speeds.back(), 45.0f, 1e-2f);
    EXPECT_NEAR(Pivot().z - Position().z, 10.0f, 1e-3f) << "the pivot flies along";

    Keys().KeyCodeReleased(KeyCode::W);
    // Exactly zero in the first step after release: there is no glide, even with Shift still down.
    EXPECT_EQ(Fly(1, 1.0f / 30.0f).front(), 0.0f);
    EXPECT_EQ(m_nav->m_dollyVelocity, Vector3::zero);
}

// A step that moved the camera leaves its values dirty for the navigation to resend; the camera's
// next full push to the display clears them.
TEST_F(CameraNavigationTest, AMovedCameraIsDirtyUntilItsNextFullPush)
{
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    ASSERT_NE(camera, nullptr);
    // This step must precede the push, so that the reset's movement is already accounted for.
    // Otherwise the still step after the push could find a moved camera and mark it dirty again.
    m_nav->UpdateTime(0.1f);  // the reset at start moved the camera
    camera->ApplyValues(m_display);
    m_nav->UpdateTime(0.1f);
    EXPECT_FALSE(m_nav->m_cameraValuesDirty) << "nothing moved";

    m_nav->Dolly(Vector3(0, 0, 1));
    m_nav->UpdateTime(0.1f);
    EXPECT_TRUE(camera->m_updatingFromCamNav);
    m_nav->Dolly(Vector3::zero);
    m_nav->UpdateTime(0.1f);
    // The two flags part here: m_updatingFromCamNav drops in the first step without movement,
    // while m_cameraValuesDirty waits for the push.
    EXPECT_FALSE(camera->m_updatingFromCamNav);
    EXPECT_TRUE(m_nav->m_cameraValuesDirty);
    m_nav->UpdateTime(0.1f);
    EXPECT_TRUE(m_nav->m_cameraValuesDirty) << "only a full push clears it";

    camera->ApplyValues(m_display);
    EXPECT_FALSE(m_nav->m_cameraValuesDirty);
}

TEST_F(CameraNavigationTest, FocusFramesTheBoundsAtThePaddedDistance)
{
    // A capsule is 2 units high: max(0.5 / tan 30 x 1.25, 1), about 1.0825, at a 60-degree view.
    QuorvEngine::Entity* post = QuorvEngine::Primitives::CreateCapsule("Post", m_engine->entryScene());
    post->transform()->SetPosition(Vector3(3, 1, 0));
    // Bare, the bounds are a unit box: max(0.25 / tan 30 x 1.25, 1) = 1.
    QuorvEngine::Entity* bare = QuorvEngine::Entity::Create("Crate", m_engine->entryScene());
    // Half of this angle is the 30 degrees in the sums above. For the bare object the padded
    // distance is only about 0.54, so the minimum of 1 decides.
    m_display->fieldOfView = 60.0f;
    const struct
    {
        QuorvEngine::Entity* object;
        Vector3 centre;
        float distance;
    } cases[] = {{post, Vector3(3, 1, 0), 1.0825f}, {bare, Vector3::zero, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.object->name());
        // Both objects start from the same pose, looking along +z. The bare one lies off that
        // line, so the camera must shift sideways to (0, 0, -1) and not turn towards it.
        Place(Vector3(3, 1, -20), Vector3(3, 1, 0));
        BrimorTest::CaptureOutput output;
        m_nav->Focus(c.object);
        EXPECT_TRUE(output.HasMsg("Focusing on object: " + c.object->name()));
        EXPECT_TRUE(Vector3::Approximately(Pivot(), c.centre, 1e-4f));
        EXPECT_NEAR((Position() - Pivot()).magnitude(), c.distance, 1e-4f);
        EXPECT_TRUE(Vector3::Approximately(Cams::GetActiveCameraForward(), Vector3::forward, 1e-4f)) << "looking on as before";
    }
    const Vector3 before = Position();
    // A null object is accepted and leaves the camera where it was.
    m_nav->Focus(nullptr);
    EXPECT_EQ(Position(), before);
}

TEST_F(CameraNavigationTest, TheNavigationStepAllocatesNothingWhenWarm)
{
    m_nav->SetQuorvHasFocus(true);
    Place(Vector3::zero, Vector3(0, 0, 10));
    Keys().KeyCodePressed(KeyCode::W);
    Keys().KeyPressed(VirtualKeyboard::c_altCode1);
    // Flying, Alt and a held button with non-zero deltas are combined, so the counted steps handle
    // key and pointer input together.
    Mouse(Vector3(5, 3, 0), eMouseMode::kHold);
    for (int i = 0; i < 3; ++i)
        Step(1.0f / 30.0f);
    // Created after three uncounted steps, so one-off allocations of the first steps do not count;
    // from here on even a single one fails the test.
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        Step(1.0f / 30.0f);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
