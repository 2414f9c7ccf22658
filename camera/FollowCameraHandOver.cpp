// The follow camera and the story cameras: the story camera it drives through free roam, the blend
// out of a cutscene camera when free roam begins, and the hotspot look tweens.
#include <string>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "screens/FreeRoamWindow.h"
#include "storydata/LocationInstance.h"

using PlotloomData::LocationInstance;
using QuorvEngine::Color32;
using QuorvEngine::Mathf;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// Made once: a camera's change reports take the property name as a text.
const std::string& UseColorStrokesName()
{
    static const std::string s_name = "useColorStrokes";
    return s_name;
}
const std::string& UseCustomVignetteName()
{
    static const std::string s_name = "useCustomVignette";
    return s_name;
}
const std::string& FocalLengthName()
{
    static const std::string s_name = PlotloomData::CameraInstance::c_focalLengthPropertyName;
    return s_name;
}

}  // namespace

// Free look shows the override and the ordinary follow view shows the static length.
// SetDesiredStartFocalLength writes just the override, so a change here has to be matched in its
// guard.
float FollowCamera::desiredStartFocalLength() const
{
    return m_isFreelook || m_isCustomizationFreeLook ? m_focalLengthOverride : m_staticFocalLength;
}

// Outside free look the call is refused with a warning, because the getter would not read the
// override then and the new value would have no effect.
void FollowCamera::SetDesiredStartFocalLength(float value)
{
    if (!m_isFreelook && !m_isCustomizationFreeLook)
    {
        CommonTools::Output::WarningMsg("Cannot set FollowCamera.m_desiredStartFocalLength because it is not a freelook");
        return;
    }
    m_focalLengthOverride = value;
}

// The tween states are 0 for none, 1 for turning to a point, -1 for holding on it and 2 for
// turning back. Setting 0 also ends the tween's hold on the UI.
void FollowCamera::SetSpecificTween(int32_t tween)
{
    m_specificTween = tween;
    if (tween == 0)
    {
        m_exitTweenLerp = 0.0f;
        // While the free-roam blend runs, the UI stays hidden for the blend's sake. DrivenHandOver
        // calls this with 0 on the first blend frame and must not bring the UI back.
        if (!m_isFreeroamStart)
            FreeRoamWindow::SetHideUI(false);
    }
    // The start blend and the look tweens share this velocity, so speed left over from one would
    // carry into the next.
    m_transitionLerpVel = 0.0f;
}

void FollowCamera::SetIsFreeroamStart(bool start)
{
    if (start)
    {
        PutInPlace();
        FreeRoamWindow::SetHideUI(true);
        // A zero lerp is half of the test by which DrivenHandOver knows the first blend frame and
        // captures the starting pose. The velocities are cleared with it so that the blend starts
        // from rest.
        m_startTransitionLerp = 0.0f;
        m_transitionLerpVel = 0.0f;
        m_cameraTransitionVel = Vector3();
    }
    else
        FreeRoamWindow::SetHideUI(false);
    m_isFreeroamStart = start;
}

// Setting the camera already driven does nothing, so its values are not reset. Passing null lets
// the old camera go and ends the driving.
void FollowCamera::SetDrivenCam(PlotloomData::CameraInstance* camera)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.SetDrivenCam " + (camera != nullptr ? camera->nodeName : std::string("none")));
    if (camera == m_camera)
        return;
    // The camera let go stays where the view is.
    if (m_camera != nullptr)
        if (const QuorvEngine::Camera* main = BrimorMainCamera::main())
        {
            m_camera->SetLocalPosition(main->transform()->position());
            m_camera->SetLocalRotation(main->transform()->rotation());
        }
    m_camera = camera;
    if (camera == nullptr)
    {
        m_isCameraDriver = false;
        return;
    }
    m_isCameraDriver = true;
    // TransitionCameraValues overwrites the focal length, so the camera's own is saved first. In
    // free look it is put back and the change reported; otherwise the static length stands.
    const float ownFocalLength = camera->focalLength;
    TransitionCameraValues(1.0f);
    if (m_isFreelook || m_isCustomizationFreeLook)
    {
        camera->focalLength = ownFocalLength;
        camera->PropertyChanged(FocalLengthName());
    }
}

// Moves the driven camera's lens and effects from the captured start values at 0 to the free-roam
// defaults at 1. With a start length of 50 and a desired length of 30, a lerp of 0.25 gives 45,
// and an aperture of 4 becomes 3. It does nothing without a driven camera.
void FollowCamera::TransitionCameraValues(float lerp)
{
    PlotloomData::CameraInstance* camera = m_camera;
    if (camera == nullptr)
        return;
    const float t = Mathf::Clamp01(lerp);
    camera->focalLength = m_initialStartFocalLength + t * (desiredStartFocalLength() - m_initialStartFocalLength);
    camera->aperture = m_initialStartDOFAperture * (1.0f - t);

    const auto& strokes = LocationInstance::s_defaultColorStrokesSettings;
    const auto& vignette = LocationInstance::s_defaultVignetteSettings;
    const auto& correction = LocationInstance::s_defaultColorCorrectionSettings;
    const auto& from = m_fromColorStrokesSettings;
    if (lerp < 1.0f)
    {
        // Part-way values show only through the camera's own stroke and vignette settings, so both
        // switches are on during the blend. At full weight they go off and the location defaults
        // take over.
        camera->useColorStrokes = true;
        camera->m_colorStroke0Position = Vector3::Lerp(from.m_colorStroke0Position, strokes.m_colorStroke0Position, t);
        camera->m_colorStroke0Size = Vector3::Lerp(from.m_colorStroke0Size, strokes.m_colorStroke0Size, t);
        camera->m_colorStroke0Color = Color32::Lerp(from.m_colorStroke0Color, strokes.m_colorStroke0Color, t);
        camera->m_colorStroke1Position = Vector3::Lerp(from.m_colorStroke1Position, strokes.m_colorStroke1Position, t);
        camera->m_colorStroke1Size = Vector3::Lerp(from.m_colorStroke1Size, strokes.m_colorStroke1Size, t);
        camera->m_colorStroke1Color = Color32::Lerp(from.m_colorStroke1Color, strokes.m_colorStroke1Color, t);
        camera->PropertyChanged(UseColorStrokesName());
        camera->useCustomVignette = true;
        camera->vignetting = Mathf::Lerp(m_fromVignetteSettings.m_vignetting, vignette.m_vignetting, t);
        camera->smoothness = Mathf::Lerp(m_fromVignetteSettings.m_smoothness, vignette.m_smoothness, t);
        camera->chromaticAberration = Mathf::Lerp(m_fromVignetteSettings.m_chromaticAberration, vignette.m_chromaticAberration, t);
    }
    else
    {
        camera->useColorStrokes = false;
        camera->PropertyChanged(UseColorStrokesName());
        camera->useCustomVignette = false;
    }
    camera->PropertyChanged(UseCustomVignetteName());
    // Colour correction has no switch here, so its weight and falloff are written at every lerp,
    // the full one included.
    camera->colorCorrectionWeight = Mathf::Lerp(m_fromColorCorrectionSettings.m_colorCorrectionWeight, correction.m_colorCorrectionWeight, t);
    camera->colorCorrectionFalloffStart =
        Mathf::Lerp(m_fromColorCorrectionSettings.m_colorCorrectionFalloffStart, correction.m_colorCorrectionFalloffStart, t);
    camera->colorCorrectionFalloffWidth =
        Mathf::Lerp(m_fromColorCorrectionSettings.m_colorCorrectionFalloffWidth, correction.m_colorCorrectionFalloffWidth, t);
}

// Needs a driven camera, since m_camera is read before TransitionCameraValues makes its null
// check. With keepFocalLength the camera's own length survives the full-weight step; without it
// the desired length stays and depth of field is turned off.
void FollowCamera::ApplyDrivenAtFullWeight(bool keepFocalLength)
{
    PlotloomData::CameraInstance* camera = m_camera;
    const float ownFocalLength = camera->focalLength;
    TransitionCameraValues(1.0f);
    if (keepFocalLength)
        camera->focalLength = ownFocalLength;
    else
        camera->useDepthOfField = false;
    if (QuorvEngine::Camera* main = BrimorMainCamera::main())
        camera->ApplyValues(main);
}

// Puts the hand-over back to its idle state: UI shown, interaction free, and a zero lerp ready for
// the next capture.
void FollowCamera::EndStartBlend()
{
    SetIsFreeroamStart(false);
    m_isInteractionBlocked = false;
    m_camera->useDepthOfField = false;
    // The blend ends at a weight of 0.999, a little short of its goal, so the focal length is set
    // exactly here.
    m_camera->focalLength = desiredStartFocalLength();
    m_startTransitionLerp = 0.0f;
    currentTransitionLerp = 0.0f;
    m_cameraStartTransitionTime = 0.0f;
    m_cameraStartMaxTransitionSpeed = 500.0f;
}

// The orientation is a turn away from the follow camera's own forward, so identity gives the plain
// follow view. A held turn also moves along when the follow camera turns.
void FollowCamera::ApplyDrivenToMain(const Quaternion& orientation)
{
    QuorvEngine::Camera* main = BrimorMainCamera::main();
    if (main == nullptr)
        return;
    m_camera->ApplyValues(main);
    const Vector3 look = orientation * transform()->forward();
    // The pose is written after ApplyValues, so this one stands whatever that call sets. The look
    // is rebuilt from its direction with world up, which keeps the horizon level.
    main->transform()->SetPositionAndRotation(transform()->position(), Quaternion::LookRotation(look, Vector3::up));
}

// Runs one step of whichever mode is on. The start blend comes first and returns, so look tweens
// wait for it; after that come the idle state, the hold and the moving tweens.
void FollowCamera::DrivenHandOver()
{
    QuorvEngine::Camera* main = BrimorMainCamera::main();
    const float dt = InternalDeltaTime();
    if (m_isFreeroamStart)
    {
        // True on the first blend frame only, because the block below is set right after. The
        // start pose is read from the story camera once and not again while it is being blended
        // away.
        if (!m_isInteractionBlocked && m_startTransitionLerp == 0.0f)
        {
            SetSpecificTween(0);
            m_currentStartPosition = m_camera->localPosition();
            m_initialStartRotation = m_camera->localRotation();
            // With depth of field off, the stored aperture may hold any value, so 0 is taken and
            // the blend brings in no blur.
            m_initialStartDOFAperture = m_camera->useDepthOfField ? m_camera->aperture : 0.0f;
            m_desiredStartInitialDistance = Vector3::Distance(m_currentStartPosition, m_desiredStartPosition);
        }
        m_isInteractionBlocked = true;
        // A fifth of the transition time is the smoothing time for both the lerp and the position,
        // so the two ease at a like pace: 2 seconds gives 0.4.
        const float time = m_cameraStartTransitionTime / 5.0f;
        m_startTransitionLerp = Mathf::SmoothDamp(m_startTransitionLerp, 1.0f, m_transitionLerpVel, time, Mathf::Infinity, dt);
        m_currentStartPosition =
            Vector3::SmoothDamp(m_currentStartPosition, m_desiredStartPosition, m_cameraTransitionVel, time, m_cameraStartMaxTransitionSpeed, dt);
        // The lens never leads the move: the weight waits for the position's progress.
        float applied = m_startTransitionLerp;
        // If the blend started 10 units away and 4 remain, the progress is 0.6, and a lerp of 0.8
        // is held back to 0.6. A start within 0.01 of the goal skips this, as the division would
        // have almost nothing to divide by.
        if (m_desiredStartInitialDistance > 0.01f)
            applied = std::min(applied, 1.0f - Vector3::Distance(m_currentStartPosition, m_desiredStartPosition) / m_desiredStartInitialDistance);
        currentTransitionLerp = applied;
        TransitionCameraValues(applied);
        if (main != nullptr)
        {
            m_camera->ApplyValues(main);
            // The turn uses the same weight as the lens, so both arrive together with the
            // position.
            main->transform()->SetPositionAndRotation(m_currentStartPosition, Quaternion::Slerp(m_initialStartRotation, m_desiredStartRotation, applied));
        }
        if (applied >= 0.999f)
            EndStartBlend();
        return;
    }

    if (m_specificTween == 0)
    {
        // The idle step clears the start tuning every frame. A transition time set for a coming
        // blend is lost unless the blend is switched on before the next idle step.
        m_cameraStartTransitionTime = 0.0f;
        m_cameraStartMaxTransitionSpeed = 500.0f;
        m_cameraUseDefaultStartTransition = false;
        if (main != nullptr)
            main->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        return;
    }

    if (m_specificTween == -1)
    {
        ApplyDrivenToMain(m_exitTweenGoalOrientation);
        return;
    }

    ApplyDrivenToMain(AdvancePointAtTween(dt));
}

// Returns the turn for this frame, worked out before the state changes, so the last frame of a
// tween still shows its end pose. State 2 runs from the goal back to identity, and state 1 from
// the start turn to the goal.
Quaternion FollowCamera::AdvancePointAtTween(float dt)
{
    m_exitTweenLerp = Mathf::SmoothDamp(m_exitTweenLerp, 1.0f, m_transitionLerpVel, m_exitTweenTime / 5.0f, Mathf::Infinity, dt);
    const Quaternion orientation = m_specificTween == 2 ? Quaternion::Slerp(m_exitTweenGoalOrientation, Quaternion::identity, m_exitTweenLerp)
                                                        : Quaternion::Slerp(m_exitTweenStartOrientation, m_exitTweenGoalOrientation, m_exitTweenLerp);
    if (m_exitTweenLerp >= 0.999f)
    {
        m_exitTweenLerp = 0.0f;
        if (m_specificTween == 1)
        {
            // The state moves on before the callbacks run. A callback may therefore call
            // StopPointingAt straight away, which acts only in state -1.
            m_specificTween = -1;
            m_transitionLerpVel = 0.0f;
        }
        else
            SetSpecificTween(0);
        // Once: a callback that points again subscribes itself anew.
        QuorvEngine::Event<> done = m_specificTweenCallback;
        // Cleared between the copy and the invoke, so that a subscription made inside a callback
        // is not wiped with the old ones.
        m_specificTweenCallback.Clear();
        done.Invoke();
    }
    return orientation;
}

// Starts a turn toward a world position. The UI is hidden and interaction blocked until
// StopPointingAt releases them. A null key means that the callback is dropped.
void FollowCamera::PointAt(const Vector3& position, const void* callbackKey, Callback callback)
{
    if (callbackKey != nullptr)
        m_specificTweenCallback.SubscribeOnce(callbackKey, std::move(callback));
    FreeRoamWindow::SetHideUI(true);
    m_isInteractionBlocked = true;
    const QuorvEngine::Camera* main = BrimorMainCamera::main();
    if (m_specificTween == 2 && main != nullptr)
    {
        const QuorvEngine::Transform* eye = main->transform();
        m_exitTweenGoalOrientation = Quaternion::FromToRotation(eye->forward(), position - eye->position());
        m_exitTweenStartOrientation = Quaternion::Slerp(m_exitTweenGoalOrientation, Quaternion::identity, m_exitTweenLerp);
        m_exitTweenLerp = 0.0f;
    }
    else
    {
        m_exitTweenStartOrientation = Quaternion::identity;
        m_exitTweenGoalOrientation = Quaternion::FromToRotation(transform()->forward(), position - transform()->position());
    }
    m_transitionLerpVel = 0.0f;
    m_specificTween = 1;
}

// Works only from the hold. A call made while the view is still turning in, or when no point is
// held, changes nothing, and its callback is neither stored nor run.
void FollowCamera::StopPointingAt(const void* callbackKey, Callback callback)
{
    CallRecorder::Record(callbackKey != nullptr ? "FollowCamera.StopPointingAt" : "FollowCamera.StopPointingAt none");
    if (m_specificTween != -1)
        return;
    FreeRoamWindow::SetHideUI(false);
    m_isInteractionBlocked = false;
    m_transitionLerpVel = 0.0f;
    // The lerp is already 0 here, since AdvancePointAtTween cleared it on entering the hold, so
    // the return begins exactly at the held turn.
    m_specificTween = 2;
    if (QuorvEngine::Camera* main = BrimorMainCamera::main())
        main->transform()->SetRotation(m_exitTweenGoalOrientation * transform()->rotation());
    if (callbackKey != nullptr)
        m_specificTweenCallback.SubscribeOnce(callbackKey, std::move(callback));
}
