/*
 * Checks the static calls that push lens, depth of field, colour, fog, pose and fade values onto
 * the main camera and the cameras linked to it. The rig built in SetUp gives a main camera with
 * three linked ones, and most tests push a value and read it back from several of them. The list
 * of linked cameras is cached in static state, so a camera added later is missed until
 * ResetAffectedCameras runs, and TearDown clears it between tests. Further tests cover location
 * defaults, the debug camera's guard, null cameras and a push without allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraUpscaler.h"
#include "camera/CameraUtils.h"
#include "camera/ScreenFader.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UIWidget.h"
#include "game/master/GameModeManager.h"
#include "storydata/LocationInstance.h"
#include "support/AllocationCounter.h"
#include "tests/camera/CameraFullPush.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using QuorvEngine::Camera;
using QuorvEngine::Color;
using QuorvEngine::Color32;
using QuorvEngine::DebugViewMode;
using QuorvEngine::Entity;
using QuorvEngine::PostProcessingProfile;
using QuorvEngine::Vector3;
using Kernel = QuorvEngine::DepthOfFieldModel::KernelSize;

constexpr float c_viewHeight = 1280.0f;

// A rig: the main camera at its root and three linked cameras below, each with its own profile but
// the last, which has no post-processing stack.
class CameraUtilsTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Entity* root = Entity::Create("Rig", m_engine->entryScene());
        m_main = AddCamera(root, true);
        m_main->SetAspect(16.0f / 9.0f);
        Entity* arm = Entity::Create("Arm", m_engine->entryScene());
        arm->transform()->SetParent(root->transform(), false);
        m_linked[0] = AddCamera(arm, true);
        // Eye hangs under Arm, not directly under the root, so linking has to reach past the
        // direct children.
        Entity* eye = Entity::Create("Eye", m_engine->entryScene());
        eye->transform()->SetParent(arm->transform(), false);
        m_linked[1] = AddCamera(eye, true);
        Entity* bare = Entity::Create("Bare", m_engine->entryScene());
        bare->transform()->SetParent(root->transform(), false);
        m_linked[2] = AddCamera(bare, false);
        BrimorMainCamera::SetMain(m_main);
    }

    void TearDown() override
    {
        // The cache is static and would outlive this test's cameras, so it is emptied while the
        // fixture is still up. The same call clears cameraParentObject, which one test sets.
        CameraUtils::ResetAffectedCameras();
        GameMasterFixture::TearDown();
    }

    // Without a profile the camera gets no post-processing component at all, so pushes have to
    // cope with a linked camera that lacks one.
    static Camera* AddCamera(Entity* node, bool withProfile)
    {
        Camera* camera = node->AddComponent<Camera>();
        if (withProfile)
            node->AddComponent<QuorvEngine::PostProcessingBehaviour>()->profile = PostProcessingProfile::Create();
        return camera;
    }

    // Dereferences the component and its profile unchecked, so it may only be given a camera made
    // with a profile: m_main, m_linked[0] or m_linked[1], but not m_linked[2].
    static PostProcessingProfile& Profile(Camera* camera)
    {
        return *camera->GetComponent<QuorvEngine::PostProcessingBehaviour>()->profile;
    }

    GameMaster* m_master = nullptr;
    Camera* m_main = nullptr;
    Camera* m_linked[3] = {};
};

TEST_F(CameraUtilsTest, TheFieldOfViewComesFromTheFocalLengthAndReachesEveryLinkedCamera)
{
    struct Case
    {
        float focalLength;
        float fov;
    };
    // At this view height the focal length times the tangent of half the angle stays at about
    // 11.17: 50 x tan(12.6) and 35 x tan(17.7) both give it. A shorter lens therefore means a
    // wider view.
    for (const Case& c : {Case{50, 25.19f}, Case{35, 35.40f}, Case{24, 49.92f}, Case{18, 63.64f}})
    {
        SCOPED_TRACE(c.focalLength);
        EXPECT_NEAR(CameraUtils::GetCameraFOVFromFocalLength(c.focalLength, c_viewHeight), c.fov, 0.01f);
        CameraUtils::SetMainCameraFOVFromFocalLength(c.focalLength, c_viewHeight);
        for (Camera* camera : {m_main, m_linked[0], m_linked[1], m_linked[2]})
            EXPECT_NEAR(camera->fieldOfView, c.fov, 0.01f);
        // The reverse conversion must return the length that was set, here with the main camera at
        // 16:9.
        EXPECT_NEAR(CameraUtils::GetCameraFocalLengthFromFOV(m_main, c_viewHeight), c.focalLength, 0.01f);
    }

    // Narrower screens keep the 16:9 horizontal view; wider ones only while clipping is disabled.
    m_main->SetAspect(4.0f / 3.0f);
    CameraUtils::SetMainCameraFOVFromFocalLength(50, c_viewHeight);
    // Keeping the horizontal view scales the tangent of the half angle by (16/9) / (4/3) = 1.333:
    // 0.2234 becomes 0.2979, which is 33.17 degrees.
    EXPECT_NEAR(m_main->fieldOfView, 33.17f, 0.01f);
    m_main->SetAspect(2.0f);
    CameraUtils::SetMainCameraFOVFromFocalLength(50, c_viewHeight);
    EXPECT_NEAR(m_main->fieldOfView, 25.19f, 0.01f);
    // This flag is static, so it has to be switched back after the check or later lens values on
    // wide screens would change.
    CameraUpscaler::s_disableClipping = true;
    CameraUtils::SetMainCameraFOVFromFocalLength(50, c_viewHeight);
    // The same scaling for a wider screen: (16/9) / 2 = 0.889 takes 0.2234 to 0.1986, or 22.46
    // degrees. With clipping on, the 25.19 above was left as it was.
    EXPECT_NEAR(m_main->fieldOfView, 22.46f, 0.01f);
    CameraUpscaler::s_disableClipping = false;
    m_main->SetAspect(16.0f / 9.0f);

    // The surround factor widens the main camera only.
    Camera* other = AddCamera(Entity::Create("Other", m_engine->entryScene()), false);
    // The factor acts on the focal length: 50 x 0.8 = 40, which gives about 31.2 degrees instead
    // of 25.19.
    CameraUtils::SurroundViewFOVPercent = 0.8f;
    CameraUtils::SetMainCameraFOVFromFocalLength(50, c_viewHeight);
    CameraUtils::SetCameraFOVFromFocalLength(other, 50, c_viewHeight);
    EXPECT_NEAR(m_main->fieldOfView, CameraUtils::GetCameraFOVFromFocalLength(40, c_viewHeight), 0.01f);
    EXPECT_NEAR(other->fieldOfView, 25.19f, 0.01f);

    // A lens that gives no number is not set; clip planes never reach the camera.
    CameraUtils::SurroundViewFOVPercent = 1.0f;
    const float before = m_main->fieldOfView;
    CameraUtils::SetMainCameraFOV(std::numeric_limits<float>::quiet_NaN());
    CameraUtils::SetMainCameraFOVFromFocalLength(std::numeric_limits<float>::quiet_NaN(), c_viewHeight);
    // NaN equals nothing, not even itself, so this comparison would also fail if the bad value had
    // been stored.
    EXPECT_EQ(m_main->fieldOfView, before);
    // Passes 5 and 2 as clip planes, values unlike the 1000 and 0.1 the camera must still show
    // below.
    CameraUtils::SetMainCameraViewValues(35, 5.0f, 2.0f, true, 3.0f, c_viewHeight);
    EXPECT_NEAR(m_linked[2]->fieldOfView, 35.40f, 0.01f);
    EXPECT_TRUE(m_linked[1]->orthographic);
    EXPECT_EQ(m_linked[1]->orthographicSize, 3.0f);
    EXPECT_EQ(m_main->farClipPlane, 1000.0f);
    EXPECT_FLOAT_EQ(m_main->nearClipPlane, 0.1f);
}

TEST_F(CameraUtilsTest, LinkedCamerasAreCachedUntilResetAndKeyedByCameraNotAddress)
{
    // Asking from a nested camera gives the whole rig, the root camera included.
    EXPECT_EQ(CameraUtils::GetCamerasToAffect(m_linked[1]).size(), 4u);
    // This first push caches the main camera's list before Late exists.
    CameraUtils::SetMainCameraFOV(30.0f);
    Entity* late = Entity::Create("Late", m_engine->entryScene());
    late->transform()->SetParent(m_main->entity()->transform(), false);
    Camera* added = AddCamera(late, false);
    CameraUtils::SetMainCameraFOV(40.0f);
    // 60 is the value the camera was created with; the push of 40 went to the cached list only.
    EXPECT_EQ(added->fieldOfView, 60.0f);  // not seen yet
    CameraUtils::ResetAffectedCameras();
    CameraUtils::SetMainCameraFOV(40.0f);
    EXPECT_EQ(added->fieldOfView, 40.0f);

    // A destroyed linked camera is skipped, and its own entry never answers for a new camera.
    QuorvEngine::DestroyImmediate(m_linked[1]->entity());
    CameraUtils::SetMainCameraFOV(45.0f);
    EXPECT_EQ(m_linked[0]->fieldOfView, 45.0f);
    // Caches an entry for the camera about to be destroyed. The next camera may be given the same
    // memory, and a cache keyed by address would then answer with the dead camera's list.
    CameraUtils::GetCamerasToAffect(added);
    QuorvEngine::DestroyImmediate(late);
    Camera* fresh = AddCamera(Entity::Create("Fresh", m_engine->entryScene()), false);
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(CameraUtils::GetCamerasToAffect(fresh).size(), 1u);
    EXPECT_EQ(CameraUtils::GetCamerasToAffect(fresh).front().get(), fresh);
    EXPECT_EQ(CameraUtils::GetPostProcessingBehaviourForCamera(fresh), nullptr);
    EXPECT_TRUE(CameraUtils::GetCamerasToAffect(nullptr).empty());
}

TEST_F(CameraUtilsTest, DepthOfFieldAndColourCorrectionShareTheDebugView)
{
    // Kernel numbers 0, 4 and -1 all come out as Small, while 1 to 3 in the next loop are kept as
    // given.
    for (int32_t kernel : {0, 4, -1})
    {
        CameraUtils::SetMainCameraDOFKernelSize(kernel);
        EXPECT_EQ(Profile(m_linked[0]).depthOfField.kernelSize, Kernel::Small);
    }
    for (int32_t kernel : {1, 2, 3})
    {
        CameraUtils::SetMainCameraDOFValues(true, true, 4.0f, 70.0f, 2.8f, kernel, true);
        EXPECT_EQ(static_cast<int32_t>(Profile(m_linked[1]).depthOfField.kernelSize), kernel);
    }
    const PostProcessingProfile& profile = Profile(m_main);
    EXPECT_TRUE(profile.depthOfField.enabled);
    EXPECT_EQ(profile.depthOfField.focusDistance, 4.0f);
    EXPECT_EQ(profile.depthOfField.focalLength, 70.0f);
    EXPECT_EQ(profile.depthOfField.aperture, 2.8f);
    EXPECT_EQ(profile.debugViews.mode, DebugViewMode::FocusPlane);

    // In a full push colour correction comes second and decides.
    CameraUtils::SetMainCameraCCValues(false, 1.0f, 2.0f, 0.5f);
    // Both groups write the one debug mode, so the last call wins. Passing false here does not
    // leave the mode alone: it sets None and wipes the FocusPlane that depth of field had just
    // set.
    EXPECT_EQ(profile.debugViews.mode, DebugViewMode::None);
    EXPECT_EQ(profile.userLut.falloffStart, 1.0f);
    EXPECT_EQ(profile.userLut.falloffWidth, 2.0f);
    EXPECT_EQ(profile.userLut.weight, 0.5f);
    CameraUtils::SetMainCameraCCDebug(true);
    EXPECT_EQ(profile.debugViews.mode, DebugViewMode::UserLut);
    CameraUtils::SetMainCameraDOFVisualizeActive(true);
    EXPECT_EQ(profile.debugViews.mode, DebugViewMode::FocusPlane);

    // Writing the brightness is not enough, the grading has to be rebuilt as well; the count must
    // rise by exactly one for this push.
    const int32_t rebuilds = profile.colorGrading.rebuildCount;
    CameraUtils::SetMainCameraCCBrightness(1.3f);
    EXPECT_EQ(profile.colorGrading.settings.brightnessAdjust, 1.3f);
    EXPECT_EQ(profile.colorGrading.rebuildCount, rebuilds + 1);
    CameraUtils::SetMainCameraDOFActive(false);
    EXPECT_FALSE(Profile(m_linked[0]).depthOfField.enabled);
}

TEST_F(CameraUtilsTest, GroupsTheStoryCameraDoesNotOverrideShowTheLocationDefaults)
{
    auto& strokes = PlotloomData::LocationInstance::s_defaultColorStrokesSettings;
    strokes.m_colorStroke0Position = Vector3(1, 2, 3);
    // Byte colours become fractions of 255, so 51 reads back as 51 / 255 = 0.2.
    strokes.m_colorStroke0Color = Color32(255, 0, 51, 255);
    PlotloomData::LocationInstance::s_defaultVignetteSettings = {0.2f, 0.3f, 0.4f};
    PlotloomData::LocationInstance::s_defaultFogSettings = {Color(0, 1, 0, 1), 5.0f, 50.0f};

    // With false as the first argument the nines are ignored and the location's values are shown.
    CameraUtils::SetMainCameraColorStrokesValues(false, Vector3(9, 9, 9), Vector3(9, 9, 9), Color32(0, 0, 0, 0),
                                                 Vector3(9, 9, 9), Vector3(9, 9, 9), Color32(0, 0, 0, 0));
    EXPECT_EQ(Profile(m_linked[1]).colorStrokes.lightSrcPos0, Vector3(1, 2, 3));
    EXPECT_EQ(Profile(m_linked[1]).colorStrokes.lightSrcColor0, Color(1.0f, 0.0f, 0.2f, 1.0f));
    // Each position and size has its own number, so swapped arguments would show: 9 and 8 are
    // position and size of the first light, 7 and 6 those of the second.
    CameraUtils::SetMainCameraColorStrokesValues(true, Vector3(9, 9, 9), Vector3(8, 8, 8), Color32(0, 0, 0, 255),
                                                 Vector3(7, 7, 7), Vector3(6, 6, 6), Color32(255, 255, 255, 0));
    EXPECT_EQ(Profile(m_main).colorStrokes.lightSrcSize0, Vector3(8, 8, 8));
    EXPECT_EQ(Profile(m_main).colorStrokes.lightSrcColor1, Color(1, 1, 1, 0));
    CameraUtils::SetMainCameraColorStrokesPosition1(Vector3(5, 5, 5));
    EXPECT_EQ(Profile(m_linked[0]).colorStrokes.lightSrcPos1, Vector3(5, 5, 5));

    CameraUtils::SetMainCameraVignetteAndChromaticAberrationValues(false, 0.9f, 0.9f, 0.9f);
    EXPECT_EQ(Profile(m_main).vignette.intensity, 0.2f);
    EXPECT_EQ(Profile(m_main).vignette.smoothness, 0.3f);
    EXPECT_EQ(Profile(m_main).chromaticAberration.intensity, 0.4f);
    CameraUtils::SetMainCameraVignetteAndChromaticAberrationValues(true, 0.9f, 0.8f, 0.7f);
    EXPECT_EQ(Profile(m_linked[0]).vignette.intensity, 0.9f);

    // Fog is read from the global render settings, not from a camera's profile.
    CameraUtils::SetMainCameraGlobalFogValues(false, Color32(255, 0, 0, 255), 1.0f, 2.0f);
    EXPECT_EQ(QuorvEngine::RenderSettings::fogColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(QuorvEngine::RenderSettings::fogStartDistance(), 5.0f);
    EXPECT_EQ(QuorvEngine::RenderSettings::fogEndDistance(), 50.0f);
    CameraUtils::SetMainCameraGlobalFogValues(true, Color32(255, 0, 0, 255), 1.0f, 2.0f);
    EXPECT_EQ(QuorvEngine::RenderSettings::fogColor(), Color(1, 0, 0, 1));
    // False drops the 9 and brings back the location's 50, replacing the 2 set by the push before.
    CameraUtils::SetMainCameraGlobalFogMaxDistance(9.0f, false);
    EXPECT_EQ(QuorvEngine::RenderSettings::fogEndDistance(), 50.0f);
}

TEST_F(CameraUtilsTest, GuardedCallsWaitWhileTheDebugCameraFliesAndMissingCamerasDoNothing)
{
    m_master->m_gameModeManager->isDebugFlying = true;
    CameraUtils::SetMainCameraFOV(10.0f);
    CameraUtils::SetMainCameraPosition(Vector3(1, 1, 1));
    CameraUtils::SetMainCameraDOFActive(true);
    // 60 is the untouched starting value, so a guarded call is dropped rather than applied in
    // part.
    EXPECT_EQ(m_main->fieldOfView, 60.0f);
    EXPECT_EQ(m_main->entity()->transform()->position(), Vector3::zero);
    EXPECT_FALSE(Profile(m_main).depthOfField.enabled);
    // Unguarded ones still apply.
    CameraUtils::SetMainCameraCCFallofWeight(0.25f);
    EXPECT_EQ(Profile(m_main).userLut.weight, 0.25f);
    m_master->m_gameModeManager->isDebugFlying = false;

    CameraUtils::SetCameraFOV(nullptr, 10.0f);
    CameraUtils::SetCameraCCBrightness(nullptr, 2.0f);
    CameraUtils::SetCameraPosition(nullptr, Vector3(1, 1, 1));
    // With no camera the focal length is 0, so a caller that divides by it has to check first.
    EXPECT_EQ(CameraUtils::GetCameraFocalLengthFromFOV(static_cast<const Camera*>(nullptr), c_viewHeight), 0.0f);

    // Poses move the VR parent instead of the main camera; other cameras move themselves.
    Entity* parent = Entity::Create("VR_Camera_Parent", m_engine->entryScene());
    CameraUtils::cameraParentObject = parent;
    CameraUtils::SetMainCameraPosition(Vector3(0, 3, 0));
    EXPECT_EQ(parent->transform()->position(), Vector3(0, 3, 0));
    // The getter also reads the parent while one is set, so a position that was set reads back
    // unchanged.
    EXPECT_EQ(CameraUtils::GetMainCameraLocalPosition(), Vector3(0, 3, 0));
    CameraUtils::SetCameraLocalPosition(m_linked[0], Vector3(0, 0, 2));
    EXPECT_EQ(m_linked[0]->entity()->transform()->localPosition(), Vector3(0, 0, 2));
    CameraUtils::ResetAffectedCameras();
    EXPECT_EQ(CameraUtils::cameraParentObject.get(), nullptr);

    // The fade goes to the screen fader.
    Entity* faderTemplate = Entity::CreateTemplate("Fader");
    // The widget lives in the scene, outside the template. The instantiated fader still points at
    // it, and it survives when the template is destroyed.
    auto* widget = Entity::Create("Tint", m_engine->entryScene())->AddComponent<QuorvEngine::UIRawImage>();
    faderTemplate->AddComponent<ScreenFader>()->texture = widget;
    QuorvEngine::Instantiate(faderTemplate);
    QuorvEngine::DestroyImmediate(faderTemplate);
    CameraUtils::SetMainCameraFadeValue(0.5f, Color32(255, 0, 0, 255));
    // The fade scales every channel, alpha included: red 1 x 0.5 and alpha 1 x 0.5.
    EXPECT_EQ(widget->color(), Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(widget->enabled());
}

TEST_F(CameraUtilsTest, AWarmPushAllocatesNothing)
{
    // The first push fills the caches, such as the list of linked cameras, and may allocate. The
    // counter has to be created after it, so that only the repeated push is measured.
    BrimorTest::FullCameraPush();
    BrimorTest::AllocationCounter counter;
    BrimorTest::FullCameraPush();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
