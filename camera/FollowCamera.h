#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "foundation/util/CTimer.h"
#include "storydata/LocationLookSettings.h"

class CharController;

namespace QuorvEngine {
class Entity;
}

namespace PlotloomData {
class CameraInstance;
}

// The third-person camera of free roam. Late in each frame, after the character has moved, it sits
// on a sphere around a point at head height above the player character, lets the player orbit it,
// keeps out of the walls on the camera-collision layer and copies its pose onto the main camera,
// through the story camera it drives while a free-roam node runs. One class over several files:
// the driver (this file's .cpp), orbit and input, collision, locks and the camera matrix, and the
// hand-over from and to story cameras.
class FollowCamera : public QuorvEngine::Component
{
    QUORV_TYPE(FollowCamera, QuorvEngine::Component)

public:
    using Callback = std::function<void()>;

    static constexpr float c_halfPi = 1.57f;
    static constexpr float c_twoPi = 6.283f;
    static constexpr float m_mobileScaleH = 0.7f;
    static constexpr float m_mobileScaleV = 0.2f;
    static constexpr const char* c_templateObjectName = "FollowCamTemplateObject";

    // ------------------------------------------------------------------------------------------ driver

    // The bound character, re-bound to the game master's main character first (none when destroyed).
    CharController* Character();
    void SetCharacter(CharController* character) { SetTargetPlayer(character); }
    // Binds the character (no effect for the bound one) and restarts the first-run rebuild.
    void SetTargetPlayer(CharController* player);
    // Places the camera behind the target, looking along the forward direction.
    void SetTargetPointer(const QuorvEngine::Vector3& PosV, const QuorvEngine::Vector3& forwardV);
    // Rebuilds the whole camera state from the character and the aim direction; without a character
    // it runs again once one is bound.
    void PutCameraInPlace();
    // The frame time, or 0.0001 for a frame of 0 or less: every smoothing step uses it.
    static float InternalDeltaTime();
    // The way the camera looks now.
    QuorvEngine::Vector3 forward() const;

    QuorvEngine::Event<> onCharacterLoaded;

    // --------------------------------------------------------------------------------- orbit and input

    // Normalised (zero when at most 0.00001 long), with the spherical form of minus itself.
    const QuorvEngine::Vector3& centeredAimDirection() const { return m_centeredAimDirection; }
    void SetCenteredAimDirection(const QuorvEngine::Vector3& direction);
    void AimCamera(const QuorvEngine::Vector3& direction);
    // Degrees: x and y about the aim's azimuth, z and w about its altitude; a negative pair is off.
    const QuorvEngine::Vector4& rotationPivotLimit() const { return m_rotationPivotLimit; }
    void SetRotationPivotLimit(const QuorvEngine::Vector4& limit);
    void SetDrivableValues(float mouseX, float mouseY, float stickX, float stickY, float momentumCarrythrough, float momentumMax);
    void SetDrivableValues(QuorvEngine::Vector2 mouseSensitivity, QuorvEngine::Vector2 joystickSensitivity, float momentumCarrythrough,
                           float momentumMax)
    {
        SetDrivableValues(mouseSensitivity.x, mouseSensitivity.y, joystickSensitivity.x, joystickSensitivity.y, momentumCarrythrough,
                          momentumMax);
    }
    void RevertDrivableValues();
    float mouseSensitivity() const { return m_mouseVFactor > m_mouseHFactor ? m_mouseVFactor : m_mouseHFactor; }
    void SetMouseSensitivity(float value) { m_mouseVFactor = m_mouseHFactor = value; }
    float joystickSensitivity() const { return m_joystickVFactor > m_joystickHFactor ? m_joystickVFactor : m_joystickHFactor; }
    void SetJoystickSensitivity(float value) { m_joystickVFactor = m_joystickHFactor = value; }
    float currentAllowedHeightAdd() const { return m_currentAllowedHeightAdd2; }
    void SetCurrentAllowedHeightAdd(float value);
    bool UserControlled() const { return m_userControlled; }
    void Halt();
    void ResetCamera();
    void RestartUserInteractTimer();
    void ResetFreedom() { m_momentumOverride = QuorvEngine::Vector2(1.0f, 1.0f); }
    void OverrideFreedom(float x, float y);
    static float RemoveDeadZone(float value, float deadZone);

    // Spherical form: (distance, azimuth, altitude), with 1.57 and 6.283 for the half and full turn.
    static QuorvEngine::Vector3 CartesianToSpherical(const QuorvEngine::Vector3& v);
    static QuorvEngine::Vector3 SphericalToCartesian(const QuorvEngine::Vector3& s);
    void CalculatePosition();
    void UpdateFollowSpring();
    float IdealDistance() const;

    // ------------------------------------------------------------------------------------------ collision

    void UpdateCollidedHeight(float time);
    void MoveCollidedCameraBack(float time);
    void SecondaryCollision(const QuorvEngine::Vector3& estimate, int32_t runCount);
    bool IsCrampedSpace() const { return m_isCrampedSpace; }

    // ----------------------------------------------------------------------------- locks and camera matrix

    bool IsLocked() const { return m_isPositionLocked || m_isPositionHeadLocked || m_isPointLocked || m_isLineLocked; }
    // False clears every lock; true is refused.
    void SetIsLocked(bool locked);
    void LockCameraToPoint(const QuorvEngine::Vector3& point);
    void LockCameraToLine(const QuorvEngine::Vector3& start, const QuorvEngine::Vector3& end, bool reverseControls, bool flattenControls);
    // Clears the position, head, point and line locks, when any is set, and puts the camera back in place.
    void UnlockCamera();
    QuorvEngine::Vector2 GetCurrentAimValues() const { return {m_currentLockedHorizontal, m_currentLockedVertical}; }
    // Right, up, forward and position, in that order; any other length is refused.
    void SetCameraMatrix(std::span<const QuorvEngine::Vector4> matrix);

    // ------------------------------------------------------------------------------------------ hand-over

    // The story camera this camera moves; none releases it where the view is.
    void SetDrivenCam(PlotloomData::CameraInstance* camera);
    void TransitionCameraValues(float lerp);
    int32_t specificTween() const { return m_specificTween; }
    void SetSpecificTween(int32_t tween);
    bool isFreeroamStart() const { return m_isFreeroamStart; }
    void SetIsFreeroamStart(bool start);
    float desiredStartFocalLength() const;
    void SetDesiredStartFocalLength(float value);
    // The hotspot look: turns the view towards the point; the callback (by its key) runs when the turn
    // completes. A null key takes no callback.
    void PointAt(const QuorvEngine::Vector3& position, const void* callbackKey = nullptr, Callback callback = {});
    // Turns back from a held point-at.
    void StopPointingAt(const void* callbackKey = nullptr, Callback callback = {});

    // ------------------------------------------------------------------------------------------ fields

    // Driver.
    QuorvEngine::Ref<CharController> m_character;
    bool m_isCameraDriver = false;
    PlotloomData::CameraInstance* m_camera = nullptr;
    QuorvEngine::Ref<QuorvEngine::Entity> templateObject;
    int32_t m_onFirstRun = 0;
    bool m_isInteractionBlocked = false;
    bool m_isFreelook = false;
    bool m_isCustomizationFreeLook = false;
    QuorvEngine::Vector3 m_playerLastPosition;
    QuorvEngine::Vector3 m_retroactiveCenterAimDirection;
    QuorvEngine::Vector2 m_retroactiveAimValues;

    // Orbit state.
    QuorvEngine::Vector3 m_sIdealTarget;
    QuorvEngine::Vector3 m_sTargetPos;
    QuorvEngine::Vector3 m_sPosition;
    QuorvEngine::Vector3 m_sIdealSpherical;
    float m_sAltitudeAngle = 0.0f;
    float m_sOrientAngle = 0.0f;
    float m_goalVSpherical = 0.0f;
    float m_goalHSpherical = 0.0f;
    float m_horizGoalAngle = 0.0f;
    float m_horizCurrentAngle = 0.0f;
    float m_followSpring = 0.0f;
    float m_goalZoom = 0.0f;
    float m_currentZoom = 0.0f;
    float m_currentHeightAdd = 0.0f;
    QuorvEngine::Vector3 m_manualOffset;
    float m_manualOffsetHeight = 0.0f;
    float m_manualOffsetRight = 0.0f;
    QuorvEngine::Vector3 m_centeredSphericalAimDirection;
    bool m_isRotationLimited = false;
    float targetYVelocity = 0.0f;
    float followSpringVelocity = 0.0f;
    float heightVelocity = 0.0f;
    float AltitudeAngleVelocity = 0.0f;
    float ZoomVelocity = 0.0f;
    float OrientAngleVelocity = 0.0f;
    float m_camVerticalReturnVelocity = 0.0f;
    float m_camHorizontalReturnVelocity = 0.0f;

    // Input state.
    float m_rightH = 0.0f;
    float m_rightV = 0.0f;
    float m_camHMomentum = 0.0f;
    float m_camVMomentum = 0.0f;
    float m_hStickLast = 0.0f;
    float m_vStickLast = 0.0f;
    bool m_isPCInput = false;
    QuorvEngine::Vector2 m_momentumOverride{1.0f, 1.0f};
    bool m_userControlled = false;
    CTimer m_userControlTimer;
    bool m_firstUserFrame = false;
    bool m_resetCamera = false;
    bool m_invertX = false;
    bool m_invertY = false;
    float m_OptionSensitivity = 1.0f;
    QuorvEngine::Vector2 m_revertMouseSensitivity;
    QuorvEngine::Vector2 m_revertJoystickSensitivity;
    float m_revertMomentumCarrythrough = 0.0f;
    float m_revertMomentumMax = 0.0f;

    // Orbit tuning.
    float m_height = 1.4f;
    float m_horizontalOffset = 0.45f;
    float m_followDist = 0.9f;
    float m_maxViewChangeSpeed = 500.0f;
    float m_maxLookDown = 0.8f;
    float m_maxLookUp = -0.5f;
    float m_lookDownHeightAdd = 0.3f;
    float m_lookUpHeightAdd = -0.08f;
    float m_heightChangeTime = 0.05f;
    float m_lookDownZoomFactor = -0.51f;
    float m_lookUpZoomFactor = 0.3f;
    float m_lookZoomUpTime = 0.33f;
    float m_lookZoomUpMaxSpeed = 3.0f;
    float m_followSpringTime = 0.5f;
    float m_followSpringReturnMultiplier = 1.3f;
    float m_followSpringMax = 0.14f;
    float m_cameraAutoReturnWait = 1.75f;
    float m_cameraVerticalReturnTime = 1.2f;
    float m_cameraVerticalMaxReturnSpeed = 0.5f;
    float m_playerMinimumFollowMovement = 0.003f;
    float m_cameraHorizontalReturnTime = 0.8f;
    float m_cameraHorizontalMaxReturnSpeed = 3.0f;
    float m_camLeftFollowOffset = 0.8f;
    float m_cameraUpVerticalTrackingTime = 0.3f;
    float m_cameraDownVerticalTrackingTime = 0.05f;
    float m_camMomentumStep = 3.5f;
    float m_camMomentumMax = 4.0f;
    float m_camMomentumMin = 0.0f;
    float m_camMomentumCarrythrough = 0.33f;
    float m_collisionMomentumCompensator = 1.5f;
    float m_mouseVFactor = 2.35f;
    float m_mouseHFactor = 3.5f;
    float m_mouseMoveDampFactor = 0.3f;
    float m_joystickVFactor = 1.5f;
    float m_joystickHFactor = 1.0f;
    float m_deadZone = 0.1f;
    float c_invertReturnDampAdditive = 0.8f;
    float c_invertReturnPiAdditive = -1.4f;

    // Collision.
    std::string m_cameraCollisionLayer = "CameraCollision";
    float m_collisionRadius = 0.09f;
    float m_crampedCheckRadius = 0.25f;
    float m_collisionHeightAdd = 0.55f;
    QuorvEngine::Vector2 m_shoulderOffset{0.0f, 0.2f};
    float m_crampedCharacterClipMinimum = 0.28f;
    float m_collisionTravelTime = 0.1f;
    float m_collisionReturnTravelTime = 0.5f;
    float m_collisionReturnDelay = 0.7f;
    float m_partialOcclusionSpread = 0.3f;
    float m_iCornerDetectRadius = 0.3f;
    float m_iCornerMinThickness = 0.05f;
    float m_iCornerMinMoveAngle = 0.0f;
    float m_cameraRailHit = 0.0f;
    CTimer m_collisionWaitTimer;
    bool m_isReturningFromCollision = false;
    float m_currentCollisionOffset = 0.0f;
    float m_currentAllowedHeightAdd2 = 0.0f;
    float m_currentCollisionHeightAdditive = 0.0f;
    bool m_collidedLastFrame = false;
    float m_heightSubtractive = 0.0f;
    float m_maximumAllowableHeight = 0.0f;
    bool m_isCrampedSpace = false;
    bool maxAllowTransitionFinished = true;
    float collisionForwardVelocity = 0.0f;
    float allowedHeightAddVelocity = 0.0f;
    float collisionHeightVelocity = 0.0f;
    float maxAllowHeightVelocity = 0.0f;

    // Locks.
    bool m_isPositionLocked = false;
    bool m_isPositionHeadLocked = false;
    bool m_isPointLocked = false;
    bool m_isLineLocked = false;
    QuorvEngine::Vector3 m_pointLockLocation;
    QuorvEngine::Vector3 m_lineFirstLockPoint;
    QuorvEngine::Vector3 m_lineLastLockPoint;
    float m_lineLockLerp = 0.5f;
    QuorvEngine::Vector3 m_lineLockOffset;
    bool m_reverseControls = false;
    bool m_flattenControls = false;
    float m_currentLockedHorizontal = 0.0f;
    float m_currentLockedVertical = 0.0f;
    float m_lockedAimAngleOffset = 0.0f;

    // Hand-over.
    bool m_isFreeroamStart = false;
    bool m_haltTransitionPreemtively = false;
    float m_startTransitionLerp = 0.0f;
    float currentTransitionLerp = 0.0f;
    QuorvEngine::Vector3 m_currentStartPosition;
    QuorvEngine::Vector3 m_desiredStartPosition;
    float m_desiredStartInitialDistance = 0.0f;
    QuorvEngine::Quaternion m_desiredStartRotation{0.0f, 0.0f, 0.0f, 0.0f};
    QuorvEngine::Quaternion m_initialStartRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float m_staticFocalLength = 30.68f;
    float m_focalLengthOverride = 30.68f;
    float m_initialStartFocalLength = 0.0f;
    float m_initialStartDOFAperture = 0.0f;
    PlotloomData::LocationColorStrokesSettings m_fromColorStrokesSettings;
    PlotloomData::LocationColorCorrectionSettings m_fromColorCorrectionSettings;
    PlotloomData::LocationVignetteSettings m_fromVignetteSettings;
    float m_cameraStartTransitionTime = 0.0f;
    float m_cameraStartMaxTransitionSpeed = 20.0f;
    bool m_cameraUseDefaultStartTransition = false;
    // Kept for the free-roam areas that clear it when they leave; nothing else reads it.
    bool m_freeroamStartTransitionOverride = false;
    QuorvEngine::Vector3 m_cameraTransitionVel;
    float m_transitionLerpVel = 0.0f;
    // 0 none, 1 turning towards a point, -1 holding on it, 2 turning back.
    int32_t m_specificTween = 0;
    QuorvEngine::Event<> m_specificTweenCallback;
    float m_exitTweenLerp = 0.0f;
    QuorvEngine::Quaternion m_exitTweenStartOrientation = QuorvEngine::Quaternion::identity;
    QuorvEngine::Quaternion m_exitTweenGoalOrientation = QuorvEngine::Quaternion::identity;
    float m_exitTweenTime = 2.0f;
    float m_ambientLookHoldTime = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Driver.
    void BindCharacter(CharController* player);
    // The rebuild without the call record, as the camera runs it itself.
    void PutInPlace();
    void SetAimDirection(const QuorvEngine::Vector3& direction);
    void RecordRevertValues();
    void SetCameraPos(const QuorvEngine::Vector3& position);
    void RefreshTargetPoint();
    void ReadInputStep();
    void HideCharacterMesh();
    void HandOverToMainCamera();
    bool InputAllowed() const;

    // Orbit and input.
    void ClearInput();
    void ReadLookInput();
    void UserControlUpdate(bool hasInput);
    void ApplyRotationLimits();
    void LookDownStep();
    void UserLookStep();
    void AutoFollowStep();
    void LookHeight(bool instant);
    void ResetCheck();
    void DeriveSpherical();

    // Collision.
    void CollisionStep();
    QuorvEngine::Vector3 ShoulderOffset() const;
    void InsideCornerProbe(const QuorvEngine::Vector3& origin, const QuorvEngine::Vector3& estimate, int32_t mask);
    void SmoothShare(float target, float time);
    void RailStep();

    // Locks and camera matrix.
    void CameraMatrixStep(const QuorvEngine::Vector3& target, const QuorvEngine::Vector3& position);
    void SetCameraMatrix(const QuorvEngine::Vector3& p, const QuorvEngine::Vector3& r, const QuorvEngine::Vector3& u,
                         const QuorvEngine::Vector3& f);
    QuorvEngine::Vector3 CappedShoulderOffset(const QuorvEngine::Vector3& p, const QuorvEngine::Vector3& r) const;
    void LookAtStep(const QuorvEngine::Vector3& target, const QuorvEngine::Vector3& position);
    void LockedLookStep();
    void PlaceLockedCamera();
    void DesiredStartPose();

    // Hand-over.
    void DrivenHandOver();
    void ApplyDrivenAtFullWeight(bool keepFocalLength);
    void EndStartBlend();
    // The driven camera's look onto the main camera, at the component's position with world up.
    void ApplyDrivenToMain(const QuorvEngine::Quaternion& orientation);
    // Steps the point-at turn (1 towards the goal, 2 back), ending it and telling its callback once
    // done; the turn's orientation relative to the camera's own.
    QuorvEngine::Quaternion AdvancePointAtTween(float dt);

    QuorvEngine::Vector4 m_rotationPivotLimit{-1.0f, -1.0f, -1.0f, -1.0f};
    QuorvEngine::Vector3 m_centeredAimDirection;
    // Reused by every cast, so that a warm step allocates nothing.
    std::vector<QuorvEngine::RaycastHit> m_hits;
};
