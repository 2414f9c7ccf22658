#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "storydata/LocationLookSettings.h"

class CharController;

namespace PlotloomData {
class CameraInstance;
}

// The free-roam camera that follows the player character. The game master loads a default one at
// start and lets a level replace it; the camera's own behaviour joins it with the cameras. Until then
// the operations free roam hands it keep their values here and note each call, so that a hand-over
// can be followed step by step.
class FollowCamera : public QuorvEngine::Component
{
    QUORV_TYPE(FollowCamera, QuorvEngine::Component)

public:
    // Targets the controller (no effect for the current target).
    void SetTargetPlayer(CharController* player);
    // Clears the position, head, point and line locks, when any is set, and puts the camera back in place.
    void UnlockCamera();
    void AimCamera(const QuorvEngine::Vector3& direction);
    void LockCameraToPoint(const QuorvEngine::Vector3& point);
    // The story camera this camera moves; none releases it.
    void SetDrivenCam(PlotloomData::CameraInstance* camera);
    void SetDrivableValues(float mouseX, float mouseY, float stickX, float stickY, float momentumCarrythrough, float momentumMax);
    void RevertDrivableValues();
    void PutCameraInPlace();
    void StopPointingAt(QuorvEngine::Entity* target);
    QuorvEngine::Vector2 GetCurrentAimValues() const { return m_currentAimValues; }
    // The way the camera looks now.
    QuorvEngine::Vector3 forward() const { return m_aimDirection; }

    // Negative values mean no limit.
    const QuorvEngine::Vector4& rotationPivotLimit() const { return m_rotationPivotLimit; }
    void SetRotationPivotLimit(const QuorvEngine::Vector4& limit);
    const QuorvEngine::Vector3& centeredAimDirection() const { return m_centeredAimDirection; }
    void SetCenteredAimDirection(const QuorvEngine::Vector3& direction);
    int32_t specificTween() const { return m_specificTween; }
    void SetSpecificTween(int32_t tween);
    bool isFreeroamStart() const { return m_isFreeroamStart; }
    void SetIsFreeroamStart(bool start);

    // Makes the camera stop its current transition.
    bool m_haltTransitionPreemtively = false;
    // How the next start of following travels in: set by free-roam camera markers and free-roam areas,
    // read when the camera next starts following.
    float m_cameraStartTransitionTime = 0.0f;
    float m_cameraStartMaxTransitionSpeed = 0.0f;
    bool m_cameraUseDefaultStartTransition = false;
    bool m_isFreelook = false;
    // Read by the free-roam character: interaction is blocked (no walking), and the player steers the
    // camera (root motion then ignores the sideways turn balance).
    bool m_isInteractionBlocked = false;
    bool m_userControlled = false;
    bool m_isFreeroamStart = false;
    bool m_isPositionHeadLocked = false;
    // -1 when none.
    int32_t m_specificTween = -1;
    QuorvEngine::Quaternion m_exitTweenStartOrientation = QuorvEngine::Quaternion::identity;
    float m_exitTweenLerp = 0.0f;
    float m_startTransitionLerp = 0.0f;
    bool m_freeroamStartTransitionOverride = false;
    QuorvEngine::Vector3 m_cameraTransitionVel;
    float m_initialStartFocalLength = 0.0f;
    PlotloomData::LocationColorStrokesSettings m_fromColorStrokesSettings;
    PlotloomData::LocationColorCorrectionSettings m_fromColorCorrectionSettings;
    PlotloomData::LocationVignetteSettings m_fromVignetteSettings;
    QuorvEngine::Vector3 m_retroactiveCenterAimDirection;
    QuorvEngine::Vector2 m_retroactiveAimValues;
    // The driven story camera, or none.
    PlotloomData::CameraInstance* m_drivenCam = nullptr;
    QuorvEngine::Vector2 m_currentAimValues;
    QuorvEngine::Vector3 m_aimDirection{0.0f, 0.0f, 1.0f};
    QuorvEngine::Vector3 m_lockPoint;

private:
    QuorvEngine::Vector4 m_rotationPivotLimit{-1.0f, -1.0f, -1.0f, -1.0f};
    QuorvEngine::Vector3 m_centeredAimDirection;
};
