// The follow camera's orbit: where it sits on the sphere around the character's head and how the
// player's look input, the run spring and the look-up and look-down zoom move it.
#include <cmath>

#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/util/MathHelpers.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"

using QuorvEngine::Mathf;
using QuorvEngine::Vector3;

namespace {

// Null when there is no game master or no input manager. Callers read that as no input.
InputManager* Input()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

// A smoothing time made of a tuning ratio; a zero divisor (a free-roam node may set the pad factors to
// 0) gives the shortest time rather than a NaN that would poison the orbit for good.
float Ratio(float numerator, float divisor) { return divisor > 0.0f ? numerator / divisor : 0.0f; }

constexpr float c_pi = 3.14159265f;

}  // namespace

// ------------------------------------------------------------------------------------ spherical form

Vector3 FollowCamera::CartesianToSpherical(const Vector3& v)
{
    const float distance = v.magnitude();
    const float azimuth = std::atan2(v.z, v.x);
    const float altitude = distance == 0.0f ? 0.0f : c_halfPi - std::acos(Mathf::Clamp(v.y / distance, -1.0f, 1.0f));
    return Vector3(distance, azimuth, altitude);
}

// Undoes CartesianToSpherical. The altitude is shifted by a quarter turn because the formula
// measures from straight down: (2, 0, 0) comes back as (2, 0, 0).
Vector3 FollowCamera::SphericalToCartesian(const Vector3& s)
{
    const float a = s.y;
    const float p = s.z + c_halfPi;
    return Vector3(s.x * std::cos(a) * std::sin(p), -s.x * std::cos(p), s.x * std::sin(a) * std::sin(p));
}

// A zero or non-finite direction clears the aim, and CalculatePosition then skips the rotation
// limits.
void FollowCamera::SetAimDirection(const Vector3& direction)
{
    const float length = direction.magnitude();
    m_centeredAimDirection = length > 0.00001f && std::isfinite(length) ? direction / length : Vector3();
    // The orbit angles describe where the camera sits, which is on the far side from where it
    // looks, so the aim is negated first.
    m_centeredSphericalAimDirection = CartesianToSpherical(-m_centeredAimDirection);
}

// A value above 1 is ignored, not clamped, so the last accepted one stays. CalculatePosition uses
// it as a weight between the normal and the collision height.
void FollowCamera::SetCurrentAllowedHeightAdd(float value)
{
    if (value > 1.0f)
        return;
    m_currentAllowedHeightAdd2 = value;
}

// Takes the zone off the value, so the response grows from 0 at its edge instead of jumping: with
// a zone of 0.1, 0.3 gives 0.2 and -0.3 gives -0.2.
float FollowCamera::RemoveDeadZone(float value, float deadZone)
{
    if (value > deadZone)
        return value - deadZone;
    if (value < -deadZone)
        return value + deadZone;
    return 0.0f;
}

// The smallest factor asked for in a frame wins, whatever the order of the calls. ReadLookInput
// sets both back to 1 when it has used them, so a lasting restriction has to be asked for every
// frame.
void FollowCamera::OverrideFreedom(float x, float y)
{
    m_momentumOverride.x = std::min(m_momentumOverride.x, x);
    m_momentumOverride.y = std::min(m_momentumOverride.y, y);
}

void FollowCamera::RestartUserInteractTimer()
{
    m_userControlled = true;
    m_userControlTimer.Restart();
}

void FollowCamera::ClearInput()
{
    m_rightH = m_rightV = 0.0f;
    m_camHMomentum = m_camVMomentum = 0.0f;
    m_momentumOverride.x = std::min(m_momentumOverride.x, 1.0f);
    m_momentumOverride.y = std::min(m_momentumOverride.y, 1.0f);
}

// Stops the camera where smoothing would have carried it on. Under a lock the shown angles jump to
// their goals; on the orbit the goals are pulled back to the shown angles. With the velocities
// cleared too, the next step has nothing left to travel.
void FollowCamera::Halt()
{
    ClearInput();
    m_momentumOverride = QuorvEngine::Vector2(1.0f, 1.0f);
    if (IsLocked())
    {
        m_sAltitudeAngle = m_currentLockedVertical;
        m_sOrientAngle = m_currentLockedHorizontal;
    }
    else
    {
        m_goalHSpherical = m_sOrientAngle;
        m_goalVSpherical = m_sAltitudeAngle;
    }
    AltitudeAngleVelocity = 0.0f;
    OrientAngleVelocity = 0.0f;
}

// ------------------------------------------------------------------------------------------- input

void FollowCamera::ReadLookInput()
{
    const InputManager* input = Input();
    Vector3 mouse = input != nullptr ? input->GetAxisVector3(eGameInput::kCameraXMouse, eGameInput::kCameraYMouse, eGameInput::kNone) : Vector3();
    Vector3 pad = input != nullptr ? input->GetAxisVector3(eGameInput::kCameraXJoy, eGameInput::kCameraYJoy, eGameInput::kNone) : Vector3();
    if (m_invertX)
    {
        mouse.x = -mouse.x;
        pad.x = -pad.x;
    }
    if (m_invertY)
    {
        mouse.y = -mouse.y;
        pad.y = -pad.y;
    }
    m_rightH = m_rightV = 0.0f;
    const float dt = QuorvEngine::Time::deltaTime();

    if (!(mouse == Vector3()))
    {
        m_rightH = -(RemoveDeadZone(mouse.x, m_deadZone) * m_OptionSensitivity * m_mouseHFactor);
        m_rightV = -(RemoveDeadZone(mouse.y, m_deadZone) * m_OptionSensitivity * m_mouseVFactor);
        if (m_rightH != 0.0f || m_rightV != 0.0f)
        {
            m_isPCInput = true;
            // Mouse movement drops the momentum a stick had built up, so the two do not add
            // together.
            m_camHMomentum = m_camVMomentum = m_camMomentumMin;
        }
    }

    if (!(pad == Vector3()))
    {
        float h = RemoveDeadZone(pad.x, m_deadZone);
        float v = RemoveDeadZone(pad.y, m_deadZone);
        if (m_collidedLastFrame && (m_camHMomentum == 0.0f || m_camVMomentum == 0.0f))
        {
            h *= m_collisionMomentumCompensator;
            v *= m_collisionMomentumCompensator;
        }
        // Momentum grows with the opposite sign to the stick, so subtracting the stick makes both
        // push the same way.
        m_rightH += m_OptionSensitivity * (m_camHMomentum - m_mobileScaleH * m_joystickHFactor * h);
        m_rightV += m_OptionSensitivity * (m_camVMomentum - m_mobileScaleV * m_joystickVFactor * v);
        const float step = m_camMomentumStep * dt;
        auto axis = [&](float value, float& momentum, float& last, float& right) {
            if (std::abs(value) > 0.001f)
            {
                // A stick swung through the middle spends what it built up in this frame's turn.
                if ((value > 0.0f && last < 0.0f) || (value < 0.0f && last > 0.0f))
                {
                    right += momentum;
                    momentum = m_camMomentumMin;
                }
                // The cap follows how far the stick is pushed: a zone of 0.1, a value of 0.5 and a
                // maximum of 2 allow 1.2. Easing the stick back therefore slows the turn at once.
                const float cap = (m_deadZone + std::abs(value)) * m_camMomentumMax;
                momentum += step * std::abs(value) * (value > 0.0f ? -1.0f : 1.0f);
                momentum = Mathf::Clamp(momentum, -cap, cap);
                m_isPCInput = false;
            }
            else
                momentum = m_camMomentumMin;
            last = value;
        };
        axis(h, m_camHMomentum, m_hStickLast, m_rightH);
        axis(v, m_camVMomentum, m_vStickLast, m_rightV);
    }

    if (!m_isPCInput)
    {
        // A pad at rest skips the block above, so momentum from the last push is still there. It
        // is spent once as a final turn and then reset.
        if (m_rightH == 0.0f)
        {
            m_rightH = m_camHMomentum;
            m_camHMomentum = m_camMomentumMin;
        }
        if (m_rightV == 0.0f)
        {
            m_rightV = m_camVMomentum;
            m_camVMomentum = m_camMomentumMin;
        }
        // Pad turns are speeds and need the frame time. Mouse turns are movements already made in
        // the frame, so scaling them would tie the sensitivity to the frame rate.
        m_rightH *= dt;
        m_rightV *= dt;
    }

    m_rightH *= m_momentumOverride.x;
    m_rightV *= m_momentumOverride.y;

    const bool hasInput = m_rightH != 0.0f || m_rightV != 0.0f;
    const CharController* character = m_character.get();
    // Without input, the time until the camera takes over again runs while the character moves, so
    // a player standing still keeps the chosen view.
    if (hasInput || (character != nullptr && character->IsMoving()) || m_firstUserFrame)
        UserControlUpdate(hasInput);
    m_momentumOverride = QuorvEngine::Vector2(1.0f, 1.0f);
}

// Any input puts the camera in the player's hands. The timer starts on the first call without
// input, a new input restarts it if it is running, and once it elapses the automatic follow takes
// over.
void FollowCamera::UserControlUpdate(bool hasInput)
{
    const float dt = InternalDeltaTime();
    if (m_collisionWaitTimer.Running())
        m_collisionWaitTimer.Update(dt);
    if (hasInput)
    {
        m_userControlled = true;
        if (m_userControlTimer.Running())
            m_userControlTimer.Restart();
        return;
    }
    if (!m_userControlled)
        return;
    if (!m_userControlTimer.Running())
        m_userControlTimer.Start();
    m_userControlTimer.Update(dt);
    if (m_userControlTimer.IsElapsed())
    {
        m_userControlled = false;
        m_isPCInput = false;
        m_userControlTimer.Reset();
    }
}

// ------------------------------------------------------------------------------------ spring and zoom

void FollowCamera::UpdateFollowSpring()
{
    const CharController* character = m_character.get();
    float f = character != nullptr && CharController::CanWalk() ? character->m_nonNormalMoveDirection.z : 0.0f;
    f = std::max(f, 0.0f);
    const float trigger = character != nullptr ? character->m_trigger : 0.0f;
    float s = 0.0f;
    if (f != 0.0f)
        if (const InputManager* input = Input())
            s = trigger * input->GetAxisVector3(eGameInput::kMovementXPositive, eGameInput::kMovementYPositive, eGameInput::kNone).magnitude();
    // With a maximum of 2 and full forward movement the target is 2. A trigger of 0.5 with the
    // stick fully pushed makes s 0.5 and the target 3.
    const float target = s > 0.0f ? (s + 1.0f) * m_followSpringMax : f * m_followSpringMax;
    // Going back to a shorter spring has its own speed through the return multiplier. Stretching
    // takes longer the harder the trigger is pressed: 0.5 doubles the time.
    const float time = target < m_followSpring ? Ratio(m_followSpringTime, m_followSpringReturnMultiplier) : m_followSpringTime * (trigger + 1.5f);
    m_followSpring = Mathf::SmoothDamp(m_followSpring, target, followSpringVelocity, time, Mathf::Infinity, InternalDeltaTime());
}

float FollowCamera::IdealDistance() const
{
    float spring = m_followSpring;
    const float altitude = m_sIdealSpherical.z;
    // The run spring fades as the view tilts and is gone at either limit. Halfway to the look-down
    // limit, a spring of 1 on a follow distance of 4 gives 4.5 before zoom. Looking up, altitude
    // and limit are both negative, so their ratio is positive.
    if (altitude > 0.0f && m_maxLookDown != 0.0f)
        spring *= 1.0f - altitude / m_maxLookDown;
    else if (altitude < 0.0f && m_maxLookUp != 0.0f)
        spring *= 1.0f - altitude / m_maxLookUp;
    // The floor keeps the camera off the target point, where there would be no direction left to
    // look along.
    return std::max(spring + m_followDist + m_currentZoom, 0.01f);
}

// ------------------------------------------------------------------------------------ position step

void FollowCamera::CalculatePosition()
{
    const float dt = InternalDeltaTime();
    RefreshTargetPoint();
    m_sTargetPos.x = m_sIdealTarget.x;
    m_sTargetPos.z = m_sIdealTarget.z;
    const float tracking = m_sIdealTarget.y > m_sTargetPos.y ? m_cameraUpVerticalTrackingTime : m_cameraDownVerticalTrackingTime;
    // Only the height lags, with separate times for rising and falling, so steps and jumps do not
    // shake the view. Sideways the target follows at once.
    m_sTargetPos.y = Mathf::SmoothDamp(m_sTargetPos.y, m_sIdealTarget.y, targetYVelocity, tracking, Mathf::Infinity, dt);

    if (!(m_centeredAimDirection == Vector3()) && m_isRotationLimited)
        ApplyRotationLimits();
    if (!IsLocked())
    {
        LookDownStep();
        if (m_userControlled)
            UserLookStep();
        else
            AutoFollowStep();
    }
    LookHeight(false);
    m_sIdealSpherical.x = IdealDistance();

    // As the collision height takes over, the shoulder offset gives way: a weight of 0.25 leaves
    // 0.75 of the sideways offset. It cannot drop below 0 and swap shoulders.
    const float k = std::max(1.0f - m_currentAllowedHeightAdd2, 0.0f);
    const float cut = m_collisionHeightAdd != 0.0f ? m_heightSubtractive / m_collisionHeightAdd : 0.0f;
    m_manualOffsetRight = m_horizontalOffset * k;
    m_manualOffsetHeight = m_currentAllowedHeightAdd2 * m_currentCollisionHeightAdditive + m_currentHeightAdd * k * (1.0f - cut);

    CollisionStep();
    m_sPosition = m_sTargetPos + SphericalToCartesian(m_sIdealSpherical);
}

void FollowCamera::ApplyRotationLimits()
{
    const QuorvEngine::Vector4& limit = m_rotationPivotLimit;
    if (limit.x >= 0.0f && limit.y >= 0.0f)
    {
        // Measured from the aim on the shorter way round, so the range may straddle the wrap.
        const float aim = MathHelpers::NormalizeAngle(m_centeredSphericalAimDirection.y, c_twoPi);
        const float wanted = MathHelpers::NormalizeAngle(m_goalHSpherical + m_rightH, c_twoPi);
        const float offset = MathHelpers::MinimumAngle(aim, wanted, c_twoPi);
        // The signs are the mirror of LockedLookStep, because the same input raises the azimuth
        // here and lowers the locked angle there.
        const float clamped = Mathf::Clamp(offset, -limit.y * Mathf::Deg2Rad, limit.x * Mathf::Deg2Rad);
        if (clamped != offset)
        {
            // The excess comes off the input, so the goal lands exactly on the limit once
            // UserLookStep adds it. Dropping the momentum keeps the pad from pressing on against
            // the limit.
            m_rightH += clamped - offset;
            m_camHMomentum = m_camMomentumMin;
        }
    }
    if (m_isFreelook && limit.z >= 0.0f && limit.w >= 0.0f)
    {
        const float aim = m_centeredSphericalAimDirection.z;
        const float wanted = m_goalVSpherical + m_rightV;
        const float clamped = Mathf::Clamp(wanted, aim - limit.z * Mathf::Deg2Rad, aim + limit.w * Mathf::Deg2Rad);
        if (clamped != wanted)
        {
            m_rightV += clamped - wanted;
            m_camVMomentum = m_camMomentumMin;
        }
    }
}

// Sets altitude and zoom together. Under the player's control they follow the look goal; otherwise
// both ease back to level and no zoom, with a velocity of their own for the altitude.
void FollowCamera::LookDownStep()
{
    const float dt = InternalDeltaTime();
    if (m_userControlled)
    {
        // Control starts from the angle and zoom on screen, so taking over makes no jump.
        // UserLookStep clears the flag, so it has to run after this step.
        if (m_firstUserFrame)
        {
            m_goalVSpherical = m_sAltitudeAngle;
            m_goalZoom = m_currentZoom;
        }
        m_goalVSpherical = Mathf::Clamp(m_goalVSpherical + m_rightV, m_maxLookUp, m_maxLookDown);
        if (m_goalVSpherical > 0.0f)
            m_goalZoom = m_lookDownZoomFactor * Mathf::Clamp01(Ratio(m_goalVSpherical, m_maxLookDown));
        else if (m_goalVSpherical < 0.0f)
            m_goalZoom = m_lookUpZoomFactor * std::min(std::abs(Ratio(m_goalVSpherical, m_maxLookUp)), 1.0f);

        const float padTime = Ratio(m_camMomentumCarrythrough, std::max(m_joystickVFactor, m_joystickHFactor));
        const float mouseTime = Ratio(m_mouseMoveDampFactor, std::max(m_mouseVFactor, m_mouseHFactor)) / 100.0f;
        // Zooming in, or looking down by more than 0.25 radians, keeps pace with the input. A
        // growing zoom at other angles uses its own time and speed limit, so the camera does not
        // shoot back when the view rises.
        if (m_goalVSpherical > 0.25f || !(m_goalZoom > m_currentZoom))
        {
            if (m_isPCInput)
                m_currentZoom = m_goalZoom;
            else
                m_currentZoom = Mathf::SmoothDamp(m_currentZoom, m_goalZoom, ZoomVelocity, padTime, Mathf::Infinity, dt);
        }
        else
            m_currentZoom = Mathf::SmoothDamp(m_currentZoom, m_goalZoom, ZoomVelocity, m_lookZoomUpTime, m_lookZoomUpMaxSpeed, dt);
        m_sAltitudeAngle = Mathf::SmoothDamp(m_sAltitudeAngle, m_goalVSpherical, AltitudeAngleVelocity, m_isPCInput ? mouseTime : padTime,
                                             m_maxViewChangeSpeed, dt);
    }
    else
    {
        m_goalVSpherical = 0.0f;
        m_goalZoom = 0.0f;
        m_currentZoom = Mathf::SmoothDamp(m_currentZoom, 0.0f, ZoomVelocity, m_cameraVerticalReturnTime, m_cameraVerticalMaxReturnSpeed, dt);
        m_sAltitudeAngle = Mathf::SmoothDamp(m_sAltitudeAngle, 0.0f, m_camVerticalReturnVelocity, m_cameraVerticalReturnTime,
                                             m_cameraVerticalMaxReturnSpeed, dt);
    }
    m_sIdealSpherical.z = m_sAltitudeAngle;
}

void FollowCamera::UserLookStep()
{
    if (m_firstUserFrame)
    {
        // Takes over at the angle the automatic follow had reached, so the first turn adds to the
        // view as it is.
        m_goalHSpherical = m_sOrientAngle = m_sIdealSpherical.y;
        m_firstUserFrame = false;
    }
    m_goalHSpherical += m_rightH;
    const float time = m_isPCInput ? Ratio(m_mouseMoveDampFactor, std::max(m_mouseVFactor, m_mouseHFactor)) / 100.0f
                                   : Ratio(m_camMomentumCarrythrough, std::max(m_joystickVFactor, m_joystickHFactor));
    // Goal and angle are left unwrapped while smoothing. From 6.2 to 6.4 the turn is 0.2; had the
    // goal wrapped to about 0.12, the camera would swing almost a full circle back. Only the
    // result is wrapped.
    m_sOrientAngle = Mathf::SmoothDamp(m_sOrientAngle, m_goalHSpherical, OrientAngleVelocity, time, Mathf::Infinity, InternalDeltaTime());
    m_sIdealSpherical.y = MathHelpers::NormalizeAngle(m_sOrientAngle, c_twoPi);
    // Kept in step so that AutoFollowStep picks up from the player's angle.
    m_horizCurrentAngle = m_sIdealSpherical.y;
}

// Swings the camera round behind the character while it moves. Movement at or below the minimum
// leaves the angle alone, so small shifts do not turn the view.
void FollowCamera::AutoFollowStep()
{
    m_firstUserFrame = true;
    const CharController* character = m_character.get();
    if (character == nullptr)
        return;
    const Vector3 moved = character->transform()->position() - m_playerLastPosition;
    if (!(moved.magnitude() > m_playerMinimumFollowMovement))
        return;
    // The goal is the side opposite to the movement: walking along +z gives an angle of -pi/2
    // before wrapping, which puts the camera on the -z side.
    m_horizGoalAngle = MathHelpers::NormalizeAngle(std::atan2(-moved.z, -moved.x), c_twoPi);
    m_horizCurrentAngle = MathHelpers::NormalizeAngle(m_horizCurrentAngle, c_twoPi);
    const float delta = MathHelpers::MinimumAngle(m_horizCurrentAngle, m_horizGoalAngle, c_twoPi);
    const float ideal = MathHelpers::NormalizeAngle(m_sIdealSpherical.y, c_twoPi);
    const float opposition = std::abs(MathHelpers::MinimumAngle(m_horizGoalAngle, ideal, c_twoPi));
    // Walking straight at the camera (opposition near pi) leaves almost no speed, so it does not turn about.
    const float cap =
        Mathf::Clamp01(c_invertReturnDampAdditive + 1.0f - opposition / (c_invertReturnPiAdditive + c_pi)) * m_cameraHorizontalMaxReturnSpeed;
    float time = m_cameraHorizontalReturnTime;
    if (character->m_moveDirection.x < 0.0f && m_camLeftFollowOffset != 0.0f)
        time /= m_camLeftFollowOffset;
    // The target is the current angle plus the shorter difference, not the goal itself. From 6.2
    // to a goal of 0.1 it aims at about 6.38 and crosses the wrap instead of going all the way
    // back.
    m_horizCurrentAngle = Mathf::SmoothDamp(m_horizCurrentAngle, m_horizCurrentAngle + delta, m_camHorizontalReturnVelocity, time, cap,
                                            InternalDeltaTime());
    m_sIdealSpherical.y = MathHelpers::NormalizeAngle(m_horizCurrentAngle, c_twoPi);
}

// Raises or lowers the camera with the tilt. One of the two terms is 0, as the altitude has one
// sign: at 0.4 of a look-down limit of 0.8, an added height of 0.5 counts for 0.25.
void FollowCamera::LookHeight(bool instant)
{
    const float altitude = m_sAltitudeAngle;
    const float target = Ratio(m_lookDownHeightAdd * std::max(altitude, 0.0f), m_maxLookDown) +
                         (m_maxLookUp != 0.0f ? std::min(altitude, 0.0f) / m_maxLookUp : 0.0f) * m_lookUpHeightAdd;
    // When looking down the height follows directly, since the altitude it comes from is smoothed
    // already. Otherwise it eases, unless the caller wants it at once.
    if (m_goalVSpherical > 0.01f || instant)
        m_currentHeightAdd = target;
    else
        m_currentHeightAdd = Mathf::SmoothDamp(m_currentHeightAdd, target, heightVelocity, m_heightChangeTime, Mathf::Infinity, InternalDeltaTime());
}

// ------------------------------------------------------------------------------------------- reset

void FollowCamera::ResetCheck()
{
    if (m_isFreelook || m_isCustomizationFreeLook || m_isInteractionBlocked)
        return;
    const InputManager* input = Input();
    if (input == nullptr)
        return;
    const eInputState state = input->GetInputState(eGameInput::kResetCamera, true, true, true);
    if (m_resetCamera)
    {
        if (state != eInputState::kHeld)
            m_resetCamera = false;
    }
    else if (state == eInputState::kDown)
        ResetCamera();
}

void FollowCamera::ResetCamera()
{
    m_resetCamera = true;
    const float travel = m_collisionTravelTime;
    const float travelBack = m_collisionReturnTravelTime;
    // A reset snaps: the collision moves in and out at once for its three steps.
    m_collisionTravelTime = 0.001f;
    m_collisionReturnTravelTime = 0.001f;
    // Cleared before the steps below, so that they run without rotation limits around an old aim.
    SetAimDirection(Vector3());
    PutInPlace();
    for (int32_t i = 0; i < 3; ++i)
        CalculatePosition();
    // The tuned times come back only after the loop, which needs the short ones. Leaving early in
    // between would make every later collision snap.
    m_collisionTravelTime = travel;
    m_collisionReturnTravelTime = travelBack;
}
