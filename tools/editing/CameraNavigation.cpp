/*
 * Turns mouse and key state into edits of the active story camera, reached through the camera
 * manager's static calls. Navigate applies orbit, zoom and free look at once, but only stores
 * directions for dolly, pedestal and planar moves. UpdateTime first pushes the camera to the
 * display and then carries out those stored moves, so they show one step later. Edits raise the
 * camera's m_updatingFromCamNav flag, which ApplyNewPositions consumes. Navigate measures the
 * distance to the pivot before anything moves, and the handlers use it to scale a zoom or to put
 * the pivot back.
 */
#include "tools/editing/CameraNavigation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "foundation/output/Output.h"
#include "foundation/util/UtilFunctions.h"
#include "tools/PlotloomClient.h"
#include "ui/input/MouseInputManager.h"
#include "ui/input/VirtualKeyboard.h"

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;
using Cams = FablewickCameraManager;

QUORV_REGISTER_TYPE(CameraNavigation, "CameraNavigation", QuorvEngine::Component)
{
    type.Field("showOrbitCapsule", &CameraNavigation::showOrbitCapsule);
}
QUORV_REGISTER_TYPE(ExpandedCameraNavigation, "ExpandedCameraNavigation", CameraNavigation)
{
    type.Field("zoomSpeed", &ExpandedCameraNavigation::zoomSpeed);
    type.Field("rotateSpeed", &ExpandedCameraNavigation::rotateSpeed);
    type.Field("orbitSpeed", &ExpandedCameraNavigation::orbitSpeed);
    type.Field("dollySpeed", &ExpandedCameraNavigation::dollySpeed);
    type.Field("pedestalSpeed", &ExpandedCameraNavigation::pedestalSpeed);
    type.Field("planarSpeed", &ExpandedCameraNavigation::planarSpeed);
    type.Field("lockToTopDown", &ExpandedCameraNavigation::lockToTopDown);
}
QUORV_REGISTER_TYPE(MayaStyleCameraNavigation, "MayaStyleCameraNavigation", QuorvEngine::Component)
{
    type.Field("m_gizmoObjects", &MayaStyleCameraNavigation::m_gizmoObjects);
}

namespace {

// The squared length below which a vector counts as zero.
constexpr float c_zeroSqr = 9.99999944e-11f;

// The threshold applies to the squared length, so vectors shorter than about 0.00001 count as
// zero.
bool IsZero(const Vector3& v) { return v.sqrMagnitude() < c_zeroSqr; }

bool KeyHeld(QuorvEngine::KeyCode key) { return VirtualKeyboard::s_instance().GetKey(key); }

// The letter keys the engine's key list does not name.
constexpr QuorvEngine::KeyCode c_keyE = static_cast<QuorvEngine::KeyCode>('e');
constexpr QuorvEngine::KeyCode c_keyR = static_cast<QuorvEngine::KeyCode>('r');
constexpr QuorvEngine::KeyCode c_keyT = static_cast<QuorvEngine::KeyCode>('t');

// The camera and its pivot together, along the camera's own axes.
void TranslateWithPivot(const Vector3& step)
{
    // Moving both by the same step keeps their distance and the view direction, so the camera need
    // not be aimed again.
    Cams::TranslateActiveCameraOrbitPosition(step);
    Cams::TranslateActiveCamera(step);
}

// Puts the pivot on the line of sight, so that after a turn the camera again looks at it. A camera
// at (0, 0, 5) facing (0, 0, 1) with distance 10 gets its pivot at (0, 0, 15).
void PivotAhead(float distance)
{
    Cams::SetActiveCameraOrbitPosition(Cams::GetActiveCameraLocalPosition() + Cams::GetActiveCameraForward() * distance);
}

}  // namespace

// --- the base navigation ---

CameraNavigation::CameraNavigation()
{
    // The first one constructed claims the instance, but Start takes it unconditionally, so the
    // last one started holds it.
    if (s_instance == nullptr)
        s_instance = this;
}

CameraNavigation::~CameraNavigation()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void CameraNavigation::Start()
{
    s_instance = this;
    // Must exist before CameraReset, which sets the capsule's visibility from showOrbitCapsule.
    orbitObj = QuorvEngine::Primitives::CreateCapsule(c_orbitObjectName, entity()->scene());
    CameraReset();
    SetEnabled(false);
}

// Does nothing without an active camera. The flag is what later makes ApplyNewPositions set
// m_cameraValuesDirty.
void CameraNavigation::MarkUpdating()
{
    if (PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance())
        camera->m_updatingFromCamNav = true;
}

void CameraNavigation::AimAtPivot()
{
    const Vector3 toPivot = Cams::GetActiveCameraOrbitPosition() - Cams::GetActiveCameraLocalPosition();
    Cams::SetActiveCameraLocalRotation(IsZero(toPivot) ? Quaternion::identity : Quaternion::LookRotation(toPivot));
}

void CameraNavigation::CameraReset() { CameraReset(Vector3(-10.0f, 10.0f, 10.0f)); }

void CameraNavigation::CameraReset(const Vector3& camPos)
{
    // Pivot and position go in before AimAtPivot, which reads both back from the manager.
    Cams::SetActiveCameraOrbitPosition(Vector3());
    Cams::SetActiveCameraLocalPosition(camPos);
    AimAtPivot();
    MarkUpdating();
    if (QuorvEngine::Entity* capsule = orbitObj.get())
        if (auto* renderer = capsule->GetComponent<QuorvEngine::Renderer>())
            renderer->SetEnabled(showOrbitCapsule);
}

// Moves the capsule only; the active camera's pivot is separate, which is why InitOrbitObjectPos
// sets both.
void CameraNavigation::ApplyOrbitObjectPos(const Vector3& pos)
{
    if (QuorvEngine::Entity* capsule = orbitObj.get())
        capsule->transform()->SetLocalPosition(pos);
}

Vector3 CameraNavigation::GetOrbitObjectPos() const
{
    const QuorvEngine::Entity* capsule = orbitObj.get();
    return capsule != nullptr ? capsule->transform()->localPosition() : Vector3();
}

void CameraNavigation::InitOrbitObjectPos()
{
    const QuorvEngine::Camera* main = BrimorMainCamera::main();
    if (main == nullptr)
        return;
    const Vector3 pivot = main->transform()->localPosition() + main->transform()->forward() * 31.622776f;
    ApplyOrbitObjectPos(pivot);
    Cams::SetActiveCameraOrbitPosition(pivot);
    MarkUpdating();
}

// --- the tool viewer's navigation ---

void ExpandedCameraNavigation::SetQuorvHasFocus(bool focus)
{
    m_quorvHasFocus = focus;
    if (focus)
        return;
    m_enableAll = m_enableTilt = m_enablePan = m_enableRoll = false;
    m_altPressed = m_ctrlPressed = m_shiftPressed = false;
    VirtualKeyboard::s_instance().ClearKeysExcept(VirtualKeyboard::GetModifierOnArray());
    // Needed because Navigate no longer polls the flying keys without focus: a direction left here
    // would keep UpdateDolly or UpdatePedestal moving the camera.
    m_dollyDir = m_dollyVelocity = Vector3();
    m_pedestalDir = m_pedestalVelocity = Vector3();
}

void ExpandedCameraNavigation::Navigate()
{
    const float distance = Vector3::Distance(Cams::GetActiveCameraLocalPosition(), Cams::GetActiveCameraOrbitPosition());
    const float wheel = MouseInputManager::GetMouseDeltas().z;
    // Without focus only the wheel works; keys and drags are ignored.
    if (!m_quorvHasFocus)
    {
        // NaN compares unequal to zero, so it needs its own test, or it would reach the camera's
        // position.
        if (wheel != 0.0f && !std::isnan(wheel))
            ZoomWheel(distance);
        return;
    }
    PlaneRestrictionInput();
    SpeedModifierInput();
    DollyInput();
    PedestalInput();
    // Alt claims the mouse: one action by button, left before middle before right, and neither
    // wheel nor free look in the same call. With lockToTopDown the left button is passed over. The
    // flying keys were read above, so they work with Alt too.
    if (m_altPressed)
    {
        if (!lockToTopDown && MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft))
            Orbit(distance);
        else if (MouseInputManager::IsMouseButtonDown(eMouseButton::kMiddle))
            PlanarInput();
        else if (MouseInputManager::IsMouseButtonDown(eMouseButton::kRight))
            Zoom(distance);
        return;
    }
    // A wheel turn wins over free look in the same call; a NaN wheel fails this comparison.
    if (std::fabs(wheel) - s_wheelThreshold > 0.0f)
    {
        ZoomWheel(distance);
        return;
    }
    if (MouseInputManager::IsMouseButtonHeld(eMouseButton::kLeft) && canFreeRotate)
    {
        if (m_enableAll || m_enablePan)
            Pan(distance);
        if (m_enableAll || m_enableTilt)
            Tilt(distance);
        if (m_enableRoll)
            Roll(distance);
    }
}

void ExpandedCameraNavigation::PlaneRestrictionInput()
{
    // With none of the keys held, m_enableAll lets pan and tilt run together, but not roll. A held
    // key picks its own axis, and E with T gives pan and tilt again. Under lockToTopDown only roll
    // is left, hence the clearing before the early return.
    m_enableAll = m_enableTilt = m_enablePan = m_enableRoll = false;
    m_enablePan = !lockToTopDown && KeyHeld(c_keyE);
    m_enableRoll = KeyHeld(c_keyR);
    if (lockToTopDown)
        return;
    m_enableTilt = KeyHeld(c_keyT);
    m_enableAll = !m_enablePan && !m_enableTilt && !m_enableRoll;
}

void ExpandedCameraNavigation::SpeedModifierInput()
{
    const VirtualKeyboard& keys = VirtualKeyboard::s_instance();
    m_altPressed = keys.AltPressed();
    m_ctrlPressed = keys.CtrlPressed();
    m_shiftPressed = keys.ShiftPressed();
    // Shift wins when both are held: by default the factor is then 1.8, not 0.4.
    m_currentMoveMod = m_shiftPressed ? fastSpeedMod : (m_ctrlPressed ? slowSpeedMod : neutralSpeedMod);
}

void ExpandedCameraNavigation::DollyInput()
{
    // Rebuilt from zero on each call, so letting go of the keys ends the flight. W beats S and A
    // beats D. W with D gives (1, 0, 1), which is longer than one, but RampStep caps the step's
    // length, so the top speed is the same on a diagonal.
    m_dollyDir = Vector3();
    if (!m_quorvHasFocus)
        return;
    if (KeyHeld(QuorvEngine::KeyCode::W))
        m_dollyDir = Vector3(0.0f, 0.0f, 1.0f);
    else if (KeyHeld(QuorvEngine::KeyCode::S))
        m_dollyDir = Vector3(0.0f, 0.0f, -1.0f);
    if (KeyHeld(QuorvEngine::KeyCode::A))
        m_dollyDir += Vector3(-1.0f, 0.0f, 0.0f);
    else if (KeyHeld(QuorvEngine::KeyCode::D))
        m_dollyDir += Vector3(1.0f, 0.0f, 0.0f);
}

void ExpandedCameraNavigation::PedestalInput()
{
    if (KeyHeld(QuorvEngine::KeyCode::X))
        m_pedestalDir = Vector3(0.0f, -1.0f, 0.0f);
    else if (KeyHeld(QuorvEngine::KeyCode::Z))
        m_pedestalDir = Vector3(0.0f, 1.0f, 0.0f);
    else
        m_pedestalDir = Vector3();
}

void ExpandedCameraNavigation::PlanarInput()
{
    const Vector3 deltas = MouseInputManager::GetMouseDeltas();
    // Adds up over several calls until UpdatePlanar uses it. The minus sign moves the camera
    // against the mouse: a delta of 50 in x gives -0.05, which at the default speed 200 and factor
    // 0.8 moves it 8 units to its left.
    m_planarDir.x -= deltas.x * 0.001f;
    m_planarDir.y -= deltas.y * 0.001f;
}

void ExpandedCameraNavigation::Orbit(float /*distanceToOrbit*/)
{
    const Vector3 deltas = MouseInputManager::GetMouseDeltas();
    if (deltas.x == 0.0f && deltas.y == 0.0f)
        return;
    // The turning axes are those of the display camera as last pushed; without one the world's
    // axes serve.
    const QuorvEngine::Camera* display = BrimorMainCamera::MainUICamera();
    const Vector3 right = display != nullptr ? display->transform()->right() : Vector3::right;
    const Vector3 up = display != nullptr ? display->transform()->up() : Vector3::up;
    const Quaternion a = Quaternion::AngleAxis(-(deltas.y * orbitSpeed), right);
    const Quaternion b = Quaternion::AngleAxis(deltas.x * orbitSpeed, up);
    const Vector3 pivot = Cams::GetActiveCameraOrbitPosition();
    // Turns the offset from the pivot, not the position itself, so the distance stays: with the
    // pivot at (5, 0, 0) and the camera at (5, 0, -10), it is (0, 0, -10) that is rotated and
    // added back. The product applies b first, then a.
    Cams::SetActiveCameraLocalPosition(pivot + (a * b) * (Cams::GetActiveCameraLocalPosition() - pivot));
    AimAtPivot();
    MarkUpdating();
}

void ExpandedCameraNavigation::Pan(float distanceToOrbit)
{
    // Panning about the world's vertical axis keeps the horizon level; about the camera's own
    // axis, mixed pans and tilts would build up roll.
    Cams::RotateActiveCamera(Vector3(0.0f, MouseInputManager::GetMouseDeltas().x * rotateSpeed, 0.0f), QuorvEngine::Space::kWorld);
    PivotAhead(distanceToOrbit);
    MarkUpdating();
}

void ExpandedCameraNavigation::Tilt(float distanceToOrbit)
{
    Cams::RotateActiveCamera(Vector3(-(MouseInputManager::GetMouseDeltas().y * rotateSpeed), 0.0f, 0.0f), QuorvEngine::Space::kSelf);
    PivotAhead(distanceToOrbit);
    MarkUpdating();
}

void ExpandedCameraNavigation::Roll(float /*distanceToOrbit*/)
{
    // Rolling about the line of sight leaves the pivot straight ahead, so it is not moved.
    Cams::RotateActiveCamera(Vector3(0.0f, 0.0f, -(MouseInputManager::GetMouseDeltas().x * rotateSpeed)), QuorvEngine::Space::kSelf);
    MarkUpdating();
}

void ExpandedCameraNavigation::Zoom(float distanceToOrbit)
{
    const Vector3 deltas = MouseInputManager::GetMouseDeltas();
    // The larger movement decides, with x taking a tie: deltas (3, -5) give 5 and (4, 1) give 4.
    const float delta = std::fabs(deltas.x) < std::fabs(deltas.y) ? -deltas.y : deltas.x;
    ZoomInternal(distanceToOrbit, delta);
}

void ExpandedCameraNavigation::ZoomWheel(float distanceToOrbit)
{
    const float delta = MouseInputManager::GetMouseDeltas().z * wheelZoomScalar;
    // With the left button down the wheel changes the focal length instead of the distance.
    if (MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft))
        ScrollFOVInternal(distanceToOrbit, delta);
    else
        ZoomInternal(distanceToOrbit, delta);
}

void ExpandedCameraNavigation::ZoomInternal(float distanceToOrbit, float delta)
{
    // Steps shrink near the pivot. At the defaults, 50 units away gives 1.2 * 50 / 50 = 1.2; the
    // upper limit of 2 holds from about 83 units, and the lower one keeps zoom moving even at
    // distance zero.
    const float rate = QuorvEngine::Mathf::Clamp(zoomSpeed * distanceToOrbit / distanceSensitivityScalar, 0.01f, 2.0f);
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    if (camera == nullptr)
        return;
    const float step = rate * delta * 0.1f;
    if (camera->orthographic)
    {
        // Moving along the view does not change the scale of an orthographic picture, so the view
        // size changes instead.
        Cams::SetActiveCameraOrthographicSize(camera->orthographicSize() - step * m_orthosizeScalar);
    }
    else
    {
        Cams::TranslateActiveCamera(Vector3(0.0f, 0.0f, step));
        // Measured after the move. A camera facing its pivot from 1 unit away that steps 1.5 has
        // it 0.5 behind: the dot product is -1 and the pivot goes to 0.2 ahead.
        const Vector3 toPivot = Cams::GetActiveCameraOrbitPosition() - Cams::GetActiveCameraLocalPosition();
        const float distance = toPivot.magnitude();
        // Avoids dividing by a length near zero; the dot product is then 0, and the distance test
        // below still carries the pivot along.
        const Vector3 direction = distance > 1e-5f ? toPivot / distance : Vector3();
        // Zooming through the pivot carries it along just ahead of the camera.
        if (Vector3::Dot(direction, Cams::GetActiveCameraForward()) < 0.0f || distance < c_orbitMinDistance)
            PivotAhead(c_orbitMinDistance);
    }
    camera->m_updatingFromCamNav = true;
}

void ExpandedCameraNavigation::ScrollFOVInternal(float /*distanceToOrbit*/, float delta)
{
    const PlotloomClient* client = PlotloomClient::Instance();
    // Works in the workspace camera mode only; in other modes the wheel with the left button does
    // nothing.
    if (client == nullptr || !client->camMgr.InCamMode(FablewickCameraManager::eCameraMode::kWorkspace))
        return;
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    if (camera == nullptr)
        return;
    // A wheel delta of 1 arrives here as 20, so at the neutral factor it adds 20 * 0.025 * 0.8 =
    // 0.4 before the clamp.
    Cams::SetActiveCameraFocalLength(
        QuorvEngine::Mathf::Clamp(Cams::GetActiveCameraFocalLength() + delta * 0.025f * m_currentMoveMod, c_focalLengthMin, c_focalLengthMax));
    camera->m_updatingFromCamNav = true;
}

void ExpandedCameraNavigation::UpdateTime(float delta)
{
    // Must come first: it clears the flag that the moves below raise again, and run last it would
    // push their result in the same step.
    ApplyNewPositions();
    UpdateDolly(delta);
    UpdatePedestal(delta);
    UpdatePlanar(delta);
}

void ExpandedCameraNavigation::ApplyNewPositions()
{
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    if (camera == nullptr)
        return;
    const bool moved = camera->m_updatingFromCamNav;
    camera->m_updatingFromCamNav = false;
    // The pose is pushed even when the flag was off; the flag only decides whether the values turn
    // dirty.
    camera->ApplyPosRotValues(BrimorMainCamera::MainUICamera());
    if (moved)
        m_cameraValuesDirty = true;
}

namespace {

// The step of one flying axis: the velocity ramps up, the step never longer than the top speed allows.
Vector3 RampStep(const Vector3& direction, Vector3& velocity, float speed, float moveMod, float t)
{
    // With speed 25, moveMod 0.8 and t 0.1, top is 20. From rest the velocity becomes 2 and the
    // step 2 * 0.1 * 0.8 = 0.16, well under the cap of 20 * 0.1 = 2. The velocity belongs to the
    // caller and carries over to the next step.
    const float top = speed * moveMod;
    velocity += direction * top * t;
    Vector3 step = velocity * t * moveMod;
    const float length = step.magnitude();
    // Shortens the step without turning it.
    if (length > top * t)
        step = (length > 1e-5f ? step / length : Vector3()) * (top * t);
    return step;
}

}  // namespace

void ExpandedCameraNavigation::UpdateDolly(float delta)
{
    // No coasting: once the direction is zero the velocity is dropped, and the next flight ramps
    // up from rest.
    if (IsZero(m_dollyDir))
    {
        m_dollyVelocity = Vector3();
        return;
    }
    Vector3 step = RampStep(m_dollyDir, m_dollyVelocity, dollySpeed, m_currentMoveMod, delta);
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    if (camera != nullptr && camera->orthographic)
    {
        // For an orthographic camera the forward part becomes a change of view size and is taken
        // out of the step, leaving only the sideways part to move camera and pivot.
        Cams::SetActiveCameraOrthographicSize(camera->orthographicSize() - step.z * m_orthosizeScalar);
        step.z = 0.0f;
    }
    TranslateWithPivot(step);
    // Taking the step off acts as drag on the ramp. In the orthographic case step.z is already
    // zero, so the forward velocity is not reduced.
    m_dollyVelocity -= step;
    MarkUpdating();
}

void ExpandedCameraNavigation::UpdatePedestal(float delta)
{
    if (IsZero(m_pedestalDir))
    {
        m_pedestalVelocity = Vector3();
        return;
    }
    // Same ramp and drag as UpdateDolly, but both projections move alike.
    const Vector3 step = RampStep(m_pedestalDir, m_pedestalVelocity, pedestalSpeed, m_currentMoveMod, delta);
    TranslateWithPivot(step);
    m_pedestalVelocity -= step;
    MarkUpdating();
}

void ExpandedCameraNavigation::UpdatePlanar(float /*delta*/)
{
    if (IsZero(m_planarDir))
        return;
    // Not scaled by time, since m_planarDir holds mouse travel already made; clearing it
    // afterwards makes that travel count once.
    TranslateWithPivot(m_planarDir * planarSpeed * m_currentMoveMod);
    m_planarDir = Vector3();
    MarkUpdating();
}

void ExpandedCameraNavigation::Focus(QuorvEngine::Entity* focusObj)
{
    if (focusObj == nullptr)
        return;
    CommonTools::Output::Msg("Focusing on object: " + focusObj->name());
    PlotloomData::CameraInstance* camera = Cams::GetActiveCameraInstance();
    if (camera != nullptr && camera->orthographic)
    {
        Cams::SetActiveCameraOrbitPosition(focusObj->transform()->position());
        const Vector3 local = focusObj->transform()->localPosition();
        // Slides the camera to the object's x and z, keeping its own height and rotation.
        Cams::SetActiveCameraLocalPosition(Vector3(local.x, Cams::GetActiveCameraLocalPosition().y, local.z));
    }
    else
    {
        const QuorvEngine::Bounds bounds = UtilFunctions::GetEntityAABB(focusObj);
        Cams::SetActiveCameraOrbitPosition(bounds.center);
        const QuorvEngine::Camera* display = BrimorMainCamera::MainUICamera();
        const float fov = display != nullptr ? display->fieldOfView : 60.0f;
        // Half the box's y extent over the tangent of half the view angle, with padding: an extent
        // of 2 at 60 degrees gives 1 / 0.577 * 1.25, about 2.17. The minimum of 1 keeps the camera
        // off the centre of a flat or tiny object.
        const float distance =
            std::max(bounds.extents.y * 0.5f / std::tan(fov * 0.5f * QuorvEngine::Mathf::Deg2Rad) * c_viewPadding, 1.0f);
        // Backs away along the present view direction, so focusing keeps the side the object is
        // seen from.
        Cams::SetActiveCameraLocalPosition(bounds.center - Cams::GetActiveCameraForward().normalized() * distance);
        AimAtPivot();
    }
    if (camera != nullptr)
        camera->m_updatingFromCamNav = true;
}

// --- the registering navigation ---

MayaStyleCameraNavigation::MayaStyleCameraNavigation() { s_instance = this; }

MayaStyleCameraNavigation::~MayaStyleCameraNavigation()
{
    // The newest one constructed holds the instance, so destroying an older one leaves it alone.
    if (s_instance == this)
        s_instance = nullptr;
}
