/*
 * Keeps a camera behind the player's character, held as spherical values around a point raised
 * above the character's position. Binding a character places the camera roughly and restarts the
 * count that makes the next two late steps rebuild everything through PutInPlace. After that,
 * LateUpdate reads input, solves the position, writes the pose and passes it to the main rendering
 * camera, in that order. Character() is the common way to the bound character and rebinds when the
 * game's main character has changed. The entry points at the end record their call for the call
 * recorder before acting.
 */
#include "camera/FollowCamera.h"

#include <fmt/format.h>

#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/MathHelpers.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/CustomizationWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"

QUORV_REGISTER_TYPE(FollowCamera, "FollowCamera", QuorvEngine::Component) {}

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

std::string Text(const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// Answers kNone while the master or its mode manager is absent. The callers compare with
// kFreeRoam, so input then stays off and the main camera is left alone outside customization.
eGameMode CurrentMode()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

}  // namespace

// --------------------------------------------------------------------------------------- creation

void FollowCamera::Awake()
{
    // A camera made from a template may already carry the node.
    if (QuorvEngine::Transform* existing = transform()->Find(c_templateObjectName))
        templateObject = existing->entity();
    else
    {
        Entity* node = Entity::Create(c_templateObjectName);
        node->transform()->SetParent(transform(), false);
        templateObject = node;
    }
    // Binding comes before the resets below, because it derives angles of its own that they partly
    // overwrite.
    if (GameMaster::Instance() != nullptr)
        if (CharController* character = Character())
            SetTargetPlayer(character);
    m_sAltitudeAngle = 0.0f;
    m_resetCamera = false;
    m_userControlled = false;
    m_rightH = m_rightV = 0.0f;
    m_camHMomentum = m_camVMomentum = m_camMomentumMin;
    m_userControlTimer.Init(m_cameraAutoReturnWait);
    m_userControlTimer.Reset();
    m_collisionWaitTimer.Init(m_collisionReturnDelay);
    m_collisionWaitTimer.Reset();
    // A first snapshot, so that a revert before Start has values to go back to; Start takes it
    // again.
    RecordRevertValues();
}

void FollowCamera::Start()
{
    if (GameMaster* master = GameMaster::Instance())
        master->RegisterFollowCamera(this);
    // The authored values are in by now.
    m_userControlTimer.Init(m_cameraAutoReturnWait);
    m_collisionWaitTimer.Init(m_collisionReturnDelay);
    // Repeated because the sensitivities may have changed since Awake; a revert without an earlier
    // override should give the authored values.
    RecordRevertValues();
}

void FollowCamera::OnDisable()
{
    // Going away with its entity (a level unloading, the game shutting down) disables every component
    // on the way; only a camera switched off while it stays is the fault this warns of.
    if (entity() == nullptr || entity()->IsDestroyRequested())
        return;
    CommonTools::Output::WarningMsg(
        "Something has disabled the Follow Camera, nothing should be disabling the follow camera. Clear out the Main Character or set "
        "isInteractionBlocked to true to disable follow camera functionality.");
}

// Remembers what SetDrivableValues is about to replace. In both sensitivity pairs x is the
// horizontal factor and y the vertical one.
void FollowCamera::RecordRevertValues()
{
    m_revertMouseSensitivity = QuorvEngine::Vector2(m_mouseHFactor, m_mouseVFactor);
    m_revertJoystickSensitivity = QuorvEngine::Vector2(m_joystickHFactor, m_joystickVFactor);
    m_revertMomentumCarrythrough = m_camMomentumCarrythrough;
    m_revertMomentumMax = m_camMomentumMax;
}

// Never answers zero or less, so a caller can divide by it even in a step where time stands still.
float FollowCamera::InternalDeltaTime()
{
    const float dt = QuorvEngine::Time::deltaTime();
    return dt > 0.0f ? dt : 0.0001f;
}

Vector3 FollowCamera::forward() const { return transform()->forward(); }

// ---------------------------------------------------------------------------------------- binding

CharController* FollowCamera::Character()
{
    CharController* bound = m_character.get();
    if (GameMaster* master = GameMaster::Instance())
    {
        CharController* main = master->mainCharacter();
        // A changed main character is picked up on the next call, including a change to none,
        // which unbinds. While an outfit is being selected the present binding is kept, even if it
        // differs from the main character.
        if (bound != main && !CustomizationWindow::s_DLCOutfitSelect)
        {
            BindCharacter(main);
            bound = m_character.get();
        }
    }
    // This is what completes a PutInPlace that found no character: it subscribed itself, and the
    // first call that finds one runs it.
    if (bound != nullptr && !onCharacterLoaded.Empty())
        onCharacterLoaded.Invoke();
    return bound;
}

// The call is recorded even if this character is bound already and nothing else happens.
void FollowCamera::SetTargetPlayer(CharController* player)
{
    CallRecorder::Record(player != nullptr ? "FollowCamera.SetTargetPlayer" : "FollowCamera.SetTargetPlayer none");
    BindCharacter(player);
}

void FollowCamera::BindCharacter(CharController* player)
{
    // The handle reads as none once the bound character is destroyed.
    if (player == m_character.get())
        return;
    m_character = player;
    // Unbinding leaves the camera where it is and keeps the last target point.
    if (player == nullptr)
        return;
    const QuorvEngine::Transform* body = player->transform();
    // Must follow the assignment to m_character, since the target point is refreshed from the
    // bound character.
    SetTargetPointer(body->position(), body->forward());
    m_playerLastPosition = body->position();
    m_resetCamera = false;
    // Starts the two full rebuilds in LateUpdate again for the new character.
    m_onFirstRun = 0;
}

// Puts the camera straight behind a character. Example: position (0, 0, 0), forward (0, 0, 1),
// height 1.5 and ideal distance 3 give the raised point (0, 1.5, 0) and the camera at (0, 1.5,
// -3).
void FollowCamera::SetTargetPointer(const Vector3& PosV, const Vector3& forwardV)
{
    const Vector3 raised = PosV + Vector3::up * m_height;
    SetCameraPos(raised - forwardV * IdealDistance());
    m_sIdealSpherical.x = IdealDistance();
    m_currentCollisionOffset = m_sIdealSpherical.x;
    m_resetCamera = false;
    RefreshTargetPoint();
    DeriveSpherical();
    // Both components are negated because the angle runs from the character towards the camera,
    // opposite to where the character faces. Forward (0, 0, 1) gives -pi/2 before normalising.
    m_horizCurrentAngle = MathHelpers::NormalizeAngle(std::atan2(-forwardV.z, -forwardV.x), c_twoPi);
}

void FollowCamera::SetCameraPos(const Vector3& position)
{
    // The target comes first, as the spherical values are measured from it and a stale point would
    // skew them.
    RefreshTargetPoint();
    transform()->SetPosition(position);
    DeriveSpherical();
}

// With no character bound the previous point stays.
void FollowCamera::RefreshTargetPoint()
{
    if (const CharController* character = m_character.get())
        m_sIdealTarget = character->transform()->position() + Vector3::up * m_height;
}

// The result holds the distance in x, the horizontal angle in y and the altitude angle in z, the
// layout PutInPlace fills by hand.
void FollowCamera::DeriveSpherical() { m_sIdealSpherical = CartesianToSpherical(transform()->position() - m_sIdealTarget); }

// ------------------------------------------------------------------------------ the whole rebuild

void FollowCamera::PutCameraInPlace()
{
    // Only calls from outside are recorded; the class itself uses PutInPlace, which leaves no
    // entry.
    CallRecorder::Record("FollowCamera.PutCameraInPlace");
    PutInPlace();
}

// Rebuilds the whole camera state without easing, from the character's facing or from a centred
// aim if one is set. Every smoothed value is set to its goal and the velocities to zero, so
// nothing drifts in from the old place.
void FollowCamera::PutInPlace()
{
    // Must come before Character(), which invokes this event when a character is found; with the
    // subscription still there, PutInPlace would call itself again.
    onCharacterLoaded.Clear();
    CharController* character = Character();
    if (character == nullptr)
    {
        CommonTools::Output::WarningMsg(
            "FollowCamera.PutCameraInPlace(), Could not find associated character when initializing FollowCamera, cancelling initial "
            "position solve.");
        onCharacterLoaded.Subscribe(this, &FollowCamera::PutInPlace);
        return;
    }
    // A requested halt suppresses the rebuild. LateUpdate clears the flag in its first step, so
    // its own rebuilds later in that step go ahead.
    if (m_haltTransitionPreemtively)
        return;

    const Vector3 characterForward = character->transform()->forward();
    Vector3 ideal;
    // The limit is on the squared length, so an aim shorter than about 0.00001 counts as none. The
    // camera then starts level behind the character and the player's control is dropped.
    if (m_centeredAimDirection.sqrMagnitude() < 1e-10f)
    {
        m_userControlled = false;
        m_userControlTimer.Reset();
        ideal = Vector3(m_followDist, MathHelpers::NormalizeAngle(std::atan2(-characterForward.z, -characterForward.x), c_twoPi), 0.0f);
    }
    else
    {
        // The camera goes to the side opposite the aim. An aim pointing down has a negative y and
        // so gives a positive altitude, limited by m_maxLookUp and m_maxLookDown. The look then
        // counts as the player's own, with the wait timer started afresh.
        const Vector3& aim = m_centeredAimDirection;
        ideal = Vector3(m_followDist, MathHelpers::NormalizeAngle(std::atan2(-aim.z, -aim.x), c_twoPi),
                        QuorvEngine::Mathf::Clamp(-aim.y, m_maxLookUp, m_maxLookDown));
        m_userControlled = true;
        m_userControlTimer.Restart();
        m_isPCInput = true;
        m_firstUserFrame = true;
        transform()->SetRotation(Quaternion::LookRotation(aim.normalized()));
    }
    m_sIdealSpherical = ideal;

    m_currentLockedHorizontal = 0.0f;
    m_currentLockedVertical = 0.0f;
    m_sAltitudeAngle = m_goalVSpherical = ideal.z;
    m_sOrientAngle = m_goalHSpherical = MathHelpers::NormalizeAngle(ideal.y, c_twoPi);
    // Taken from the character's facing even when an aim set the other angles.
    m_horizCurrentAngle = MathHelpers::NormalizeAngle(std::atan2(-characterForward.z, -characterForward.x), c_twoPi);

    m_followSpring = 0.0f;
    followSpringVelocity = 0.0f;
    m_currentZoom = m_goalZoom = ZoomVelocity = 0.0f;
    RefreshTargetPoint();
    m_sTargetPos = m_sIdealTarget;

    m_manualOffsetHeight = m_currentHeightAdd;
    m_manualOffsetRight = m_horizontalOffset;
    m_currentCollisionHeightAdditive = m_collisionHeightAdd;
    // Example: a height addition of 0.4 and a target at y 1.5 allow 0.4 * 2.5 + 1.5 = 2.5.
    m_maximumAllowableHeight = m_currentHeightAdd * 2.5f + m_sIdealTarget.y;
    collisionForwardVelocity = allowedHeightAddVelocity = collisionHeightVelocity = maxAllowHeightVelocity = 0.0f;

    UpdateFollowSpring();
    LookHeight(true);
    LookDownStep();
    // Takes over whatever zoom goal stands after the look steps, so the position below is solved
    // with the final zoom.
    m_currentZoom = m_goalZoom;
    CalculatePosition();
    m_collisionWaitTimer.Reset();

    ClearInput();
    m_currentCollisionOffset = m_sIdealSpherical.x;
    m_currentAllowedHeightAdd2 = 0.0f;
    // Has to run before the desired start pose is read from the transform below.
    CameraMatrixStep(m_sTargetPos, m_sPosition);

    // A rebuild gives interaction back; a caller that wants it blocked has to set the flag
    // afterwards.
    m_isInteractionBlocked = false;
    m_desiredStartPosition = transform()->position();
    m_desiredStartRotation = transform()->rotation();
    if (m_exitTweenLerp > 0.0f)
        SetSpecificTween(0);
}

// -------------------------------------------------------------------------------------- late step

void FollowCamera::LateUpdate()
{
    // 1. A halt or a start blend without time or speed ends at once, at full weight.
    if (m_haltTransitionPreemtively ||
        (m_isFreeroamStart && (m_cameraStartTransitionTime == 0.0f || m_cameraStartMaxTransitionSpeed == 0.0f)))
    {
        SetIsFreeroamStart(false);
        if (m_isCameraDriver && m_camera != nullptr)
            ApplyDrivenAtFullWeight(false);
        m_haltTransitionPreemtively = false;
    }

    // 2.
    CharController* character = Character();
    // Without a character the rest of the step is skipped, so neither this transform nor the main
    // camera is moved by it.
    if (character == nullptr)
        return;

    // 3. The first two steps after binding rebuild everything.
    if (m_onFirstRun < 2)
    {
        PutInPlace();
        if (m_isCameraDriver && m_camera != nullptr)
            ApplyDrivenAtFullWeight(m_isFreelook || m_isCustomizationFreeLook);
        ++m_onFirstRun;
    }
    else if (!(m_retroactiveCenterAimDirection == Vector3()))
    {
        m_currentLockedHorizontal = m_retroactiveAimValues.x;
        m_currentLockedVertical = m_retroactiveAimValues.y;
        SetAimDirection(m_retroactiveCenterAimDirection);
        m_retroactiveCenterAimDirection = Vector3();
    }

    // 4.
    ReadInputStep();

    // 5.
    if (!IsLocked())
    {
        UpdateFollowSpring();
        CalculatePosition();
    }
    PlaceLockedCamera();

    // 6.
    ResetCheck();

    // 7.
    if (m_isFreeroamStart)
        DesiredStartPose();
    else
        CameraMatrixStep(m_sTargetPos, m_sPosition);

    // 8.
    m_playerLastPosition = character->transform()->position();

    // 9.
    HandOverToMainCamera();

    // 10.
    HideCharacterMesh();
}

bool FollowCamera::InputAllowed() const
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return false;
    const InputManager* input = master->m_inputManager.get();
    // Interacting takes all of these together: a hotspot in range, the interact input in use and
    // an active prompt. Input in use away from a hotspot does not stop the look.
    const bool interacting = BrimorUI::s_inHotspotRange && input != nullptr &&
                             input->GetInputState(eGameInput::kInteract, true, true, true) != eInputState::kNone &&
                             master->m_brimorUI != nullptr && master->m_brimorUI->InteractActive();
    return !(interacting || CurrentMode() != eGameMode::kFreeRoam || m_isFreeroamStart || m_isInteractionBlocked || master->Paused());
}

void FollowCamera::ReadInputStep()
{
    // The customization view skips InputAllowed, so it can be turned outside free roam and while
    // paused; only the interaction block stops it.
    if (m_isCustomizationFreeLook && !m_isInteractionBlocked)
    {
        ReadLookInput();
        return;
    }
    if (!InputAllowed())
    {
        // Input is cleared and not merely left unread, so values from an earlier step do not go on
        // turning the camera.
        ClearInput();
        return;
    }
    ReadLookInput();
}

void FollowCamera::HandOverToMainCamera()
{
    if (m_isCameraDriver && m_camera != nullptr)
    {
        DrivenHandOver();
        return;
    }
    // Outside free roam and customization an undriven follow camera does not touch the main
    // camera.
    if (CurrentMode() != eGameMode::kFreeRoam && !m_isCustomizationFreeLook)
        return;
    if (QuorvEngine::Camera* main = BrimorMainCamera::main())
    {
        main->nearClipPlane = 0.1f;
        // A point-at turn (towards a hotspot, and back) runs for an undriven camera too: its end is what
        // hands a hotspot's look back to the player.
        if (m_specificTween == 1 || m_specificTween == 2)
        {
            // The tween's rotation is applied to the forward direction and the pose rebuilt with
            // world up, so the view turns without rolling. This transform keeps its own rotation.
            const Quaternion orientation = AdvancePointAtTween(InternalDeltaTime());
            main->transform()->SetPositionAndRotation(transform()->position(),
                                                      Quaternion::LookRotation(orientation * transform()->forward(), Vector3::up));
            return;
        }
        // After the turn the main camera stays at the turned orientation for as long as the tween
        // state is -1.
        if (m_specificTween == -1 && !(m_exitTweenGoalOrientation == Quaternion::identity))
        {
            main->transform()->SetPositionAndRotation(transform()->position(),
                                                      Quaternion::LookRotation(m_exitTweenGoalOrientation * transform()->forward(), Vector3::up));
            return;
        }
        main->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    }
}

void FollowCamera::HideCharacterMesh()
{
    Entity* mesh = CharController::s_mainCharacterMesh.get();
    if (mesh == nullptr)
        return;
    // Measured to the target at shoulder height. With a minimum of 0.5, a distance of 0.3 hides
    // the mesh only in a cramped space, while 0.6 shows it again whether cramped or not.
    const float d = Vector3::Distance(transform()->position(), m_sTargetPos + Vector3::up * m_shoulderOffset.y);
    if (d < m_crampedCharacterClipMinimum && m_isCrampedSpace)
        mesh->SetActive(false);
    else if (!mesh->activeSelf() && d >= m_crampedCharacterClipMinimum)
        mesh->SetActive(true);
}

// ------------------------------------------------------------------------------- recorded entries

void FollowCamera::AimCamera(const Vector3& direction)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.AimCamera " + Text(direction));
    // The aim has to be set before the rebuild, which chooses its starting angles from the centred
    // aim direction.
    SetAimDirection(direction);
    PutInPlace();
}

void FollowCamera::SetCenteredAimDirection(const Vector3& direction)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.centeredAimDirection " + Text(direction));
    // Unlike AimCamera, this does not rebuild the camera.
    SetAimDirection(direction);
}

void FollowCamera::SetRotationPivotLimit(const QuorvEngine::Vector4& limit)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FollowCamera.rotationPivotLimit ({}, {}, {}, {})", limit.x, limit.y, limit.z, limit.w));
    m_rotationPivotLimit = limit;
    // The vector holds two pairs, x with y and z with w. A pair counts only if both its values are
    // zero or more: (-1, -1, 10, 20) limits the rotation, (-1, 5, -1, -1) does not.
    m_isRotationLimited = (limit.x >= 0.0f && limit.y >= 0.0f) || (limit.z >= 0.0f && limit.w >= 0.0f);
}

void FollowCamera::SetDrivableValues(float mouseX, float mouseY, float stickX, float stickY, float momentumCarrythrough, float momentumMax)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(
            fmt::format("FollowCamera.SetDrivableValues {} {} {} {} {} {}", mouseX, mouseY, stickX, stickY, momentumCarrythrough, momentumMax));
    // The snapshot must precede the assignments. It is taken on every call, so a revert returns to
    // the values in force just before the latest one.
    RecordRevertValues();
    m_mouseHFactor = mouseX;
    m_mouseVFactor = mouseY;
    m_joystickHFactor = stickX;
    m_joystickVFactor = stickY;
    m_camMomentumCarrythrough = momentumCarrythrough;
    m_camMomentumMax = momentumMax;
}

// The snapshot is kept, so reverting twice gives the same values.
void FollowCamera::RevertDrivableValues()
{
    CallRecorder::Record("FollowCamera.RevertDrivableValues");
    m_mouseHFactor = m_revertMouseSensitivity.x;
    m_mouseVFactor = m_revertMouseSensitivity.y;
    m_joystickHFactor = m_revertJoystickSensitivity.x;
    m_joystickVFactor = m_revertJoystickSensitivity.y;
    m_camMomentumCarrythrough = m_revertMomentumCarrythrough;
    m_camMomentumMax = m_revertMomentumMax;
}
