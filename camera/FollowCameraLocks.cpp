// The follow camera's scripted locks and the step that turns its orbit into a pose, shifted over
// the character's shoulder.
#include <cmath>

#include <fmt/format.h>

#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/MathHelpers.h"

using QuorvEngine::Mathf;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

bool HasNaN(const Vector3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// A zero, tiny or non-finite length gives the zero vector instead of a division that would yield
// NaN. Callers then test the squared length to see whether there is a direction at all.
Vector3 Normalised(const Vector3& v)
{
    const float length = v.magnitude();
    return length > 0.00001f && std::isfinite(length) ? v / length : Vector3();
}

constexpr float c_radToDeg = 57.29578f;

}  // namespace

// ------------------------------------------------------------------------------------------- locks

void FollowCamera::SetIsLocked(bool locked)
{
    if (locked)
    {
        CommonTools::Output::WarningMsg("FollowCamera.IsLocked cannot be set to true.");
        return;
    }
    m_isPositionLocked = m_isPositionHeadLocked = m_isPointLocked = m_isLineLocked = false;
}

void FollowCamera::LockCameraToPoint(const Vector3& point)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FollowCamera.LockCameraToPoint ({}, {}, {})", point.x, point.y, point.z));
    m_pointLockLocation = point;
    m_isPointLocked = true;
    // The orbit keeps these two angles in radians and the locks keep them in degrees, so they are
    // replaced at once; otherwise the pad smoothing would start from an angle in the wrong unit.
    m_sAltitudeAngle = m_currentLockedVertical;
    m_sOrientAngle = m_currentLockedHorizontal;
}

// Input later slides the look-at point along the line, where a lerp of 0 is start and 1 is end.
// This lock does not clear the others, but CameraMatrixStep tests it first, so it wins.
void FollowCamera::LockCameraToLine(const Vector3& start, const Vector3& end, bool reverseControls, bool flattenControls)
{
    m_lineFirstLockPoint = start;
    m_lineLastLockPoint = end;
    m_reverseControls = reverseControls;
    m_flattenControls = flattenControls;
    m_isLineLocked = true;

    // Where on the line the main camera looks now: the lock starts there, with the look-at point
    // pulled off the line by however far the view passes beside it.
    const QuorvEngine::Camera* main = BrimorMainCamera::main();
    const Vector3 P = main != nullptr ? main->transform()->position() : transform()->position();
    const Vector3 F = main != nullptr ? main->transform()->forward() : transform()->forward();
    const Vector3 e = end - P;
    const Vector3 b = start - P;
    const float g = Vector3::Angle(e, b);
    const float h = Vector3::Angle(b, F);
    const float m = Vector3::Angle(e, F);
    const float w = Vector3::Angle(start - end, P - end);
    // Splits the angle the line covers, as seen from P, by how near the view lies to each end. A
    // view beside the line makes h and m add up to more than g, and the scaling brings the share
    // back within g.
    const float gPrime = h + m > 0.0f ? g * m / (h + m) : 0.0f;
    const float opposite = std::sin((180.0f - (gPrime + w)) * Mathf::Deg2Rad);
    // Law of sines in the triangle of P, end and the looked-at point X. With P at the origin,
    // start (-1, 0, 1), end (1, 0, 1) and the view along +z, gPrime and w are both 45 degrees, so
    // endToX is 1 of a line length of 2 and the lerp is 0.5. A degenerate triangle gives 0, which
    // starts the lock at end.
    const float endToX = std::abs(opposite) > 1e-6f ? std::sin(gPrime * Mathf::Deg2Rad) * e.magnitude() / opposite : 0.0f;
    const float lineLength = (start - end).magnitude();
    m_lineLockLerp = lineLength > 0.0f ? Mathf::Clamp01((lineLength - endToX) / lineLength) : 0.5f;

    const Vector3 X = end + (start - end) * (1.0f - m_lineLockLerp);
    const float a = Vector3::Angle(X - P, F) * Mathf::Deg2Rad;
    const Vector3 n = Normalised(Vector3::Cross(start - end, P - end));
    // The offset is square to the plane of P and the line, and as long as the view's miss at X's
    // distance: 10 units away and 45 degrees off gives 10.
    m_lineLockOffset = n * -((X - P).magnitude() * std::tan(a));
    if (HasNaN(m_lineLockOffset))
        m_lineLockOffset = Vector3();
}

void FollowCamera::UnlockCamera()
{
    CallRecorder::Record("FollowCamera.UnlockCamera");
    // Without a lock there is nothing to undo, and PutInPlace would disturb a camera the player is
    // orbiting. The flags are cleared before that call so that it finds the camera unlocked.
    if (!IsLocked())
        return;
    m_isPositionLocked = m_isPositionHeadLocked = m_isPointLocked = m_isLineLocked = false;
    PutInPlace();
}

// Only the head and point locks place the camera. The head lock follows the character each time
// this runs, and without a character nothing moves.
void FollowCamera::PlaceLockedCamera()
{
    if (m_isPositionHeadLocked)
    {
        const CharController* character = m_character.get();
        if (character == nullptr)
            return;
        const Vector3 head = character->transform()->position() + Vector3::up * m_height;
        m_sIdealTarget = m_sTargetPos = head;
        transform()->SetPosition(head);
    }
    else if (m_isPointLocked)
    {
        m_sIdealTarget = m_sTargetPos = m_sPosition = m_pointLockLocation;
        transform()->SetPosition(m_pointLockLocation);
    }
}

// ---------------------------------------------------------------------------------- camera matrix

void FollowCamera::SetCameraMatrix(std::span<const QuorvEngine::Vector4> matrix)
{
    if (matrix.size() != 4)
    {
        CommonTools::Output::ErrorMsg("Incorrect matrix sent to setCameraMatrix");
        return;
    }
    auto three = [](const QuorvEngine::Vector4& v) { return Vector3(v.x, v.y, v.z); };
    SetCameraMatrix(three(matrix[3]), three(matrix[0]), three(matrix[1]), three(matrix[2]));
}

void FollowCamera::CameraMatrixStep(const Vector3& target, const Vector3& position)
{
    if (m_isLineLocked)
    {
        float h = m_reverseControls ? -m_rightH : m_rightH;
        const float v = m_flattenControls ? 0.0f : m_rightV;
        // The stronger axis moves the point, so a diagonal push does not count twice. From 0.5,
        // inputs of 0.1 and 0.3 give 0.2, toward start, and -0.1 and -0.3 give 0.8. Axes of
        // opposite sign cancel and leave the lerp alone.
        if (h >= 0.0f && v >= 0.0f)
            m_lineLockLerp -= std::max(h, v);
        else if (h <= 0.0f && v <= 0.0f)
            m_lineLockLerp -= std::min(h, v);
        m_lineLockLerp = Mathf::Clamp01(m_lineLockLerp);
        const Vector3 look = m_lineFirstLockPoint + (m_lineLastLockPoint - m_lineFirstLockPoint) * m_lineLockLerp + m_lineLockOffset;
        // The offset fades only with input, so locking does not shift the view until the player
        // moves it. The fade comes after look is computed and shows from the next step on.
        m_lineLockOffset *= 1.0f - QuorvEngine::Time::deltaTime() * (std::abs(h) + std::abs(v)) * 0.5f;
        LookAtStep(look, position);
        return;
    }
    if (m_isPositionLocked || m_isPositionHeadLocked || m_isPointLocked)
    {
        LockedLookStep();
        return;
    }
    LookAtStep(target, position);
}

// Builds the axes from the view direction with no roll: f of (0, 0, 1) gives u (0, 1, 0) and r (1,
// 0, 0). Looking straight up or down leaves s, u and r zero, and SetCameraMatrix then falls back
// to world up.
void FollowCamera::LookAtStep(const Vector3& target, const Vector3& position)
{
    const Vector3 f = Normalised(target - position);
    const Vector3 s = Normalised(Vector3(-f.z, 0.0f, f.x));
    const Vector3 u = Normalised(Vector3::Cross(s, f));
    const Vector3 r = Normalised(Vector3::Cross(u, f));
    SetCameraMatrix(position, r, u, f);
}

// Sideways along the view's right, upward along world up. At a height of 3 with an offset of 1 and
// a maximum of 3.5, the rise is cut to 0.5; a camera already above the maximum is pushed down.
Vector3 FollowCamera::CappedShoulderOffset(const Vector3& p, const Vector3& r) const
{
    Vector3 offset = r * m_manualOffsetRight + Vector3::up * m_manualOffsetHeight;
    if (p.y + offset.y > m_maximumAllowableHeight)
        offset.y = m_maximumAllowableHeight - p.y;
    return offset;
}

void FollowCamera::SetCameraMatrix(const Vector3& p, const Vector3& r, const Vector3& u, const Vector3& f)
{
    // The position, head and point locks fix the camera itself, so they take no shoulder offset.
    // The line lock fixes only where it looks and keeps the offset.
    Vector3 offset = m_isPositionLocked || m_isPositionHeadLocked || m_isPointLocked ? Vector3() : CappedShoulderOffset(p, r);
    if (HasNaN(offset))
        offset = Vector3();
    m_manualOffset = offset;
    if (HasNaN(p))
    {
        // Nothing moves: a pose that is not a number would follow the camera into every later frame.
        QuorvEngine::Debug::Log("FailedToResolveCollision");
        return;
    }
    transform()->SetPosition(p + offset);
    // Without a usable forward the old rotation stays, while the new position still counts.
    if (f.sqrMagnitude() >= 1e-10f && !HasNaN(f))
        transform()->SetRotation(Quaternion::LookRotation(f, u.sqrMagnitude() >= 1e-10f ? u : Vector3::up));
}

void FollowCamera::LockedLookStep()
{
    // The look input arrives in radians and the locked angles are degrees: an input of 0.1 turns
    // about 5.73.
    m_currentLockedHorizontal -= m_rightH * c_radToDeg;
    m_currentLockedVertical += m_rightV * c_radToDeg;

    const bool aimed = !(m_centeredAimDirection == Vector3());
    const Vector3 aim = aimed ? m_centeredAimDirection : Vector3::forward;
    const Quaternion facing = Quaternion::LookRotation(aim);
    m_lockedAimAngleOffset = 0.0f;
    const Vector3 flat(aim.x, 0.0f, aim.z);
    if (aimed && flat.sqrMagnitude() > 1e-10f)
        m_lockedAimAngleOffset = Vector3::Angle(aim, flat) * (aim.y < 0.0f ? -1.0f : 1.0f);
    // The pitch is added on top of the aim's own, so the range shifts with it: an aim 30 degrees
    // above the horizon allows -59.99 to 119.99.
    m_currentLockedVertical = Mathf::Clamp(m_currentLockedVertical, m_lockedAimAngleOffset - 89.99f, m_lockedAimAngleOffset + 89.99f);
    const QuorvEngine::Vector4& limit = m_rotationPivotLimit;
    // A negative value in either half switches that pair of limits off. With x at 20 and y at 40
    // the turn stays within -20 to 40.
    if (limit.x >= 0.0f && limit.y >= 0.0f)
        m_currentLockedHorizontal = Mathf::Clamp(m_currentLockedHorizontal, -limit.x, limit.y);
    if (limit.z >= 0.0f && limit.w >= 0.0f)
        m_currentLockedVertical = Mathf::Clamp(m_currentLockedVertical, -limit.z, limit.w);

    // While a lock is on the altitude and orientation hold degrees.
    if (m_isPCInput)
    {
        m_sAltitudeAngle = m_currentLockedVertical;
        m_sOrientAngle = m_currentLockedHorizontal;
    }
    else
    {
        const float pad = std::max(m_joystickVFactor, m_joystickHFactor);
        // A pad factor of 0 gives a time of 0 instead of a division by zero.
        const float time = pad > 0.0f ? m_camMomentumCarrythrough / pad : 0.0f;
        const float dt = InternalDeltaTime();
        m_sAltitudeAngle = Mathf::SmoothDamp(m_sAltitudeAngle, m_currentLockedVertical, AltitudeAngleVelocity, time, m_maxViewChangeSpeed, dt);
        m_sOrientAngle = Mathf::SmoothDamp(m_sOrientAngle, m_currentLockedHorizontal, OrientAngleVelocity, time, Mathf::Infinity, dt);
    }

    // The turn about world up comes first, then the pitch about the turned view's own sideways
    // axis. The other order would tilt the horizon.
    const Quaternion turned = Quaternion::AngleAxis(m_sOrientAngle, Vector3::up) * facing;
    const Vector3 axis = Vector3::Cross(Vector3::up, turned * Vector3::forward);
    const Quaternion pitched = Quaternion::AngleAxis(m_sAltitudeAngle, axis) * turned;
    if (QuorvEngine::Entity* node = templateObject.get())
        node->transform()->SetRotation(pitched);
    const Vector3 look = pitched * Vector3::forward;
    if (!HasNaN(look) && look.sqrMagnitude() >= 1e-10f)
        transform()->SetRotation(Quaternion::LookRotation(look));
}

// Works out the pose the start blend in DrivenHandOver heads for, without moving the camera. It
// repeats the axes of LookAtStep and the capped offset of SetCameraMatrix, so a change there
// belongs here too, or the view would jump when the blend ends. A position that is not a number
// keeps the previous goal.
void FollowCamera::DesiredStartPose()
{
    const Vector3 p = m_sPosition;
    const Vector3 f = Normalised(m_sIdealTarget - p);
    const Vector3 s = Normalised(Vector3(-f.z, 0.0f, f.x));
    const Vector3 u = Normalised(Vector3::Cross(s, f));
    const Vector3 r = Normalised(Vector3::Cross(u, f));
    Vector3 offset = CappedShoulderOffset(p, r);
    if (HasNaN(offset))
        offset = Vector3();
    if (HasNaN(p))
    {
        QuorvEngine::Debug::Log("FailedToResolveCollision");
        return;
    }
    m_desiredStartPosition = p + offset;
    if (f.sqrMagnitude() >= 1e-10f)
        m_desiredStartRotation = Quaternion::LookRotation(f, u.sqrMagnitude() >= 1e-10f ? u : Vector3::up);
}
