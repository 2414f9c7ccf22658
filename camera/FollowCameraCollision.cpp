// The follow camera's collision: it keeps the camera on the player's side of walls and out of low
// ceilings, against the one layer level authors mark for it, so they decide what the camera respects.
#include <cmath>

#include <fmt/format.h>

#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"

using QuorvEngine::Mathf;
using QuorvEngine::Physics;
using QuorvEngine::RaycastHit;
using QuorvEngine::Ray;
using QuorvEngine::Vector3;

namespace {

// The sine of an angle given in degrees.
float SinDegrees(float degrees) { return std::sin(degrees * Mathf::Deg2Rad); }

}  // namespace

// The two offsets come from UpdateCollidedHeight, so this reflects the share and height worked out
// last, not those of a collision still being resolved. Height runs along world up and the sideways
// part along the camera's own right, so pitching the camera does not tilt the height.
Vector3 FollowCamera::ShoulderOffset() const { return transform()->right() * m_manualOffsetRight + Vector3::up * m_manualOffsetHeight; }

// Eases m_currentAllowedHeightAdd2, the part of the wanted distance that an obstacle takes away: 0
// is the full distance and 1 puts the camera at the target. The velocity is shared with
// MoveCollidedCameraBack, so a change of direction continues from the current speed.
void FollowCamera::SmoothShare(float target, float time)
{
    float share = Mathf::SmoothDamp(m_currentAllowedHeightAdd2, target, allowedHeightAddVelocity, time, Mathf::Infinity, InternalDeltaTime());
    // A NaN stored here would feed into every later step through the smoothing, so the target is
    // taken directly.
    if (std::isnan(share))
        share = target;
    // A result above 1 is dropped and the previous share stays, because the offsets blend by share
    // and 1 - share.
    if (share <= 1.0f)
        m_currentAllowedHeightAdd2 = share;
}

// On entry m_sIdealSpherical.x must hold the distance the orbit wants. Each way out overwrites it
// with the distance collision allows, at least 0.0001, so a second call without setting it again
// would take the collided distance for the wanted one.
void FollowCamera::CollisionStep()
{
    const float dt = InternalDeltaTime();
    const int32_t layer = QuorvEngine::LayerMask::NameToLayer(m_cameraCollisionLayer);
    // Without the layer nothing collides: the camera keeps its distance.
    const int32_t mask = layer >= 0 ? (1 << layer) : 0;
    const Vector3 up = Vector3::up;
    const Vector3 right = transform()->right();

    // 1, 2. The estimated camera point and the origin at the target.
    const Vector3 shoulder = ShoulderOffset();
    // The estimate combines the wanted angles with the distance reached so far, not the wanted
    // distance, so the tests below look at where the camera would really stand.
    const Vector3 estimate =
        m_sTargetPos + SphericalToCartesian(Vector3(m_currentCollisionOffset, m_sIdealSpherical.y, m_sIdealSpherical.z)) + shoulder;
    Vector3 origin = m_sTargetPos;
    if (!IsFinite(estimate) || !IsFinite(origin))
    {
        // The finite check has to come before std::max, which would hand back a NaN given as its
        // first argument. The casts are skipped and the smoothing state is left as it was.
        m_sIdealSpherical.x = std::max(std::isfinite(m_currentCollisionOffset) ? m_currentCollisionOffset : 0.0f, 0.0001f);
        return;
    }

    // 3. The cramped test: a ceiling within reach above the target.
    m_heightSubtractive = 0.0f;
    Physics::SphereCastAll(Ray(origin, up), m_crampedCheckRadius, m_hits, m_collisionHeightAdd, mask);
    const RaycastHit* ceiling = nullptr;
    for (const RaycastHit& hit : m_hits)
        if (hit.distance > 0.0f)
        {
            ceiling = &hit;
            break;
        }
    if (ceiling != nullptr)
    {
        m_isCrampedSpace = true;
        // This reads origin.y before the origin is raised below; the other order would count the
        // raise as extra headroom.
        m_maximumAllowableHeight = Mathf::SmoothDamp(m_maximumAllowableHeight, origin.y + ceiling->distance, maxAllowHeightVelocity,
                                                     m_collisionTravelTime, Mathf::Infinity, dt);
        maxAllowTransitionFinished = false;
        // With the defaults and a ceiling at 0.3, the subtractive is 0.55 - 0.3 + 0.0625 = 0.3125,
        // and the origin rises by 0.55 - 0.3125 = 0.2375. Under a ceiling nearer than 0.2625 the
        // raise stays at m_shoulderOffset.y, 0.2.
        m_heightSubtractive = m_collisionHeightAdd - ceiling->distance + m_crampedCheckRadius * 0.25f;
        origin.y += std::max(m_shoulderOffset.y, m_collisionHeightAdd - m_heightSubtractive);
    }
    else
    {
        m_isCrampedSpace = false;
        const float freeHeight = transform()->position().y + m_height;
        // After a ceiling the height limit glides back until it is within 0.01 of the free height.
        // From then on the flag lets it follow the character directly, without lag, until the next
        // ceiling clears it.
        if (std::abs(m_maximumAllowableHeight - freeHeight) <= 0.01f)
            maxAllowTransitionFinished = true;
        if (maxAllowTransitionFinished)
            m_maximumAllowableHeight = freeHeight;
        else
            m_maximumAllowableHeight = Mathf::SmoothDamp(m_maximumAllowableHeight, freeHeight, maxAllowHeightVelocity, m_collisionReturnTravelTime,
                                                         Mathf::Infinity, QuorvEngine::Time::deltaTime());
    }

    // 4. Four occlusion lines spread around the line of sight, and the camera sphere itself.
    const float s = m_partialOcclusionSpread;
    RaycastHit hit;
    int32_t blocked = 0;
    // The lines start 0.3 apart from the origin and close to 0.01 at the camera, so something
    // narrow such as a post cuts some of them but rarely all four.
    blocked += Physics::Linecast(origin + up * s, estimate + up * 0.01f, hit, mask) ? 1 : 0;
    blocked += Physics::Linecast(origin - up * s, estimate - up * 0.01f, hit, mask) ? 1 : 0;
    blocked += Physics::Linecast(origin + right * s, estimate + right * 0.01f, hit, mask) ? 1 : 0;
    blocked += Physics::Linecast(origin - right * s, estimate - right * 0.01f, hit, mask) ? 1 : 0;
    const bool overlapping = Physics::CheckSphere(estimate, m_collisionRadius, mask);

    // 5.
    const CharController* character = m_character.get();
    // The probe has to run before the branch below, since it can set m_cameraRailHit, which that
    // branch hands to RailStep in the same frame.
    const bool moving = character != nullptr && character->IsMoving();
    if (moving)
        InsideCornerProbe(origin, estimate, mask);

    // 6, 7. Partial occlusion (one to three lines) does not count.
    if (blocked < 4 && !overlapping)
    {
        if (m_cameraRailHit > 0.0f)
            RailStep();
        else
        {
            m_collidedLastFrame = false;
            MoveCollidedCameraBack(0.0f);
        }
        m_sIdealSpherical.x = std::max(m_currentCollisionOffset, 0.0001f);
        return;
    }

    // 8. Colliding.
    const Vector3 castOrigin = m_isCrampedSpace ? origin : origin + up * m_collisionHeightAdd;
    if (!m_collisionWaitTimer.Running())
        m_collisionWaitTimer.Start();
    if (!moving)
        m_collisionWaitTimer.Reset();
    // Leftover momentum would keep turning the orbit into the wall. A pending rail distance is
    // dropped too, as the real contact now decides the distance.
    m_camHMomentum = m_camVMomentum = 0.0f;
    m_cameraRailHit = 0.0f;
    m_collidedLastFrame = true;
    // An overlapping camera must get out at once, so its travel time is close to none. The
    // comparison with 0.001 further down recognises this case by the same literal; change both
    // together.
    const float travel = overlapping ? 0.001f : m_collisionTravelTime;

    const Vector3 toEstimate = estimate - castOrigin;
    if (!Physics::SphereCast(Ray(castOrigin, toEstimate), m_collisionRadius, hit, toEstimate.magnitude(), mask))
    {
        MoveCollidedCameraBack(0.0f);
        m_sIdealSpherical.x = std::max(m_currentCollisionOffset, 0.0001f);
        return;
    }

    const float ideal = m_sIdealSpherical.x;
    // The centre of the cast sphere at the moment of contact, which is where the camera can stand
    // without cutting into the surface.
    const Vector3 contact = hit.point + hit.normal * m_collisionRadius;
    const float a1 = Vector3::Angle(contact - castOrigin, Vector3::down);
    const float a2 = Vector3::Angle(contact - (m_sTargetPos + shoulder), Vector3::up);
    const float length = (contact - castOrigin).magnitude();
    // The law of sines carries the contact back to the unraised line of sight; a line of sight along
    // the vertical has no such triangle and keeps the plain distance.
    const float sineA2 = SinDegrees(a2);
    // The angle at the raised cast origin is a1 and the one at the unraised start is a2. With
    // length 0.8, a1 of 30 degrees and a2 of 90 degrees, allowed is 0.8 * 0.5 / 1 = 0.4; for an
    // ideal of 0.8 the share is then 0.5.
    float allowed = std::abs(sineA2) > 1e-6f ? std::min(length, std::abs(length * SinDegrees(a1) / sineA2)) : length;
    float share = ideal > 0.0f ? (ideal - allowed) / ideal : 0.0f;
    if (share > 1.0f)
        share = 1.0f;

    // The raised cast found its contact at or beyond the wanted distance although the tests report
    // a collision, so a second cast runs from the target itself and the nearest of its hits
    // decides.
    if (share <= 0.0f)
    {
        const Vector3 sight = estimate - m_sTargetPos;
        const float reach = std::max(ideal, sight.magnitude());
        if (Physics::SphereCastAll(Ray(m_sTargetPos, sight), m_collisionRadius, m_hits, reach, mask) == 0)
        {
            CommonTools::Output::WarningMsg("Camera Collision: Cannot Collide with alternate collision");
            share = 0.0f;
        }
        else
        {
            allowed = m_hits.front().distance;
            for (const RaycastHit& each : m_hits)
                allowed = std::min(allowed, each.distance);
            share = reach > 0.0f ? Mathf::Clamp01((reach - allowed) / reach) : 0.0f;
            // Reach can exceed ideal because the sight includes the shoulder offset. The length
            // lost is then taken off the ideal: with ideal 0.9, reach 1.1 and a hit at 1.0,
            // allowed becomes 0.9 - 0.1 = 0.8. The share above needs the unchanged hit distance,
            // so it comes first.
            if (allowed > ideal)
                allowed = std::max(ideal - (reach - allowed), 0.01f);
        }
    }

    if (share > 0.0f)
    {
        const float goal = std::max(allowed, 0.001f);
        // Moving outward waits for the timer and uses the slower return time; moving inward starts
        // at once and restarts the wait. This keeps the camera from pumping in and out along an
        // uneven wall.
        if (allowed > m_currentCollisionOffset)
        {
            if (m_collisionWaitTimer.IsElapsed())
                m_currentCollisionOffset = Mathf::SmoothDamp(m_currentCollisionOffset, goal, collisionForwardVelocity, m_collisionReturnTravelTime,
                                                             Mathf::Infinity, dt);
        }
        else
        {
            m_currentCollisionOffset = Mathf::SmoothDamp(m_currentCollisionOffset, goal, collisionForwardVelocity, travel, Mathf::Infinity, dt);
            m_collisionWaitTimer.Restart();
        }
        // The same rule for the share, with the comparison turned round: a smaller share means
        // more room, so it is the decrease that waits.
        if (share < m_currentAllowedHeightAdd2)
        {
            if (m_collisionWaitTimer.IsElapsed())
                SmoothShare(share, m_collisionReturnTravelTime);
        }
        else
            SmoothShare(share, travel);
        m_isReturningFromCollision = true;
        UpdateCollidedHeight(travel);
        // After a near-instant move the speeds are huge and would throw the next smoothing step
        // past its goal.
        if (travel == 0.001f)
            collisionForwardVelocity = allowedHeightAddVelocity = 0.0f;
    }
    else
        MoveCollidedCameraBack(0.0f);

    // 9.
    m_sIdealSpherical.x = std::max(m_currentCollisionOffset, 0.0001f);
}

// Draws the camera in to the distance found by InsideCornerProbe before the wall cuts the line of
// sight. With ideal 0.9 and a rail of 0.6 the share heads for 0.3 / 0.9, about 0.33. The rail
// lasts over several frames, until the camera is within 0.01 of it or already nearer.
void FollowCamera::RailStep()
{
    // The collided flag keeps its value: the camera rides the inside corner rather than a wall.
    const float dt = InternalDeltaTime();
    const float ideal = m_sIdealSpherical.x;
    const float rail = m_cameraRailHit;
    m_isReturningFromCollision = true;
    if (rail < m_currentCollisionOffset)
    {
        m_currentCollisionOffset =
            Mathf::SmoothDamp(m_currentCollisionOffset, std::max(rail, 0.001f), collisionForwardVelocity, m_collisionTravelTime, Mathf::Infinity, dt);
        SmoothShare(ideal > 0.0f ? Mathf::Clamp01((ideal - rail) / ideal) : 0.0f, m_collisionTravelTime);
        m_collisionWaitTimer.Restart();
        UpdateCollidedHeight(m_collisionTravelTime);
        if (std::abs(m_currentCollisionOffset - rail) <= 0.01f)
            m_cameraRailHit = 0.0f;
    }
    else
    {
        m_cameraRailHit = 0.0f;
        MoveCollidedCameraBack(0.0f);
    }
}

// The inside-corner probe. Per side (left first), it goes on only when the short line from the target
// to the side point is clear: a wall right beside the character is the character's own wall, not a
// corner the line of sight could slip round. Then the line from the side point to the camera's side
// point must meet a wall whose thickness, measured back from the camera's side, is enough.
void FollowCamera::InsideCornerProbe(const Vector3& origin, const Vector3& estimate, int32_t mask)
{
    const CharController* character = m_character.get();
    if (character == nullptr)
        return;
    const Vector3 right = transform()->right();
    const Vector3 facing = character->transform()->forward();
    const float r = m_iCornerDetectRadius;
    for (const float side : {-1.0f, 1.0f})
    {
        const Vector3 sideways = right * side;
        const Vector3 sidePoint = origin + sideways * r;
        const Vector3 cameraSide = estimate + sideways * r;
        RaycastHit hit;
        if (QuorvEngine::Physics::Linecast(origin, sidePoint, hit, mask))
            continue;
        if (!QuorvEngine::Physics::Linecast(sidePoint, cameraSide, hit, mask) || !(hit.distance > 0.0f))
            continue;
        const float d1 = hit.distance;
        if (!QuorvEngine::Physics::Linecast(cameraSide, sidePoint, hit, mask))
            continue;
        const float d2 = hit.distance;
        // What remains of the line after the clear stretch at each end is the wall's thickness: a
        // line of 1.0 with d1 0.4 and d2 0.45 leaves 0.15, above the minimum of 0.05.
        if (!((cameraSide - sidePoint).magnitude() - d2 - d1 > m_iCornerMinThickness))
            continue;
        // The character must be facing towards this side. At 60 degrees from the right, the right
        // side gives 30 and passes, while the left gives 90 - 120 = -30 and fails.
        if (!(90.0f - Vector3::Angle(facing, sideways) > m_iCornerMinMoveAngle))
            continue;
        // Zero means no rail is set; otherwise the nearest corner wins, also over one kept from an
        // earlier frame.
        if (m_cameraRailHit == 0.0f || d1 < m_cameraRailHit)
            m_cameraRailHit = d1;
    }
}

// Leads distance and share back to the uncollided state; a time of 0 selects
// m_collisionReturnTravelTime. It reads m_sIdealSpherical.x as the wanted distance, so
// CollisionStep calls it before overwriting that value.
void FollowCamera::MoveCollidedCameraBack(float time)
{
    const float t = time == 0.0f ? m_collisionReturnTravelTime : time;
    const float dt = InternalDeltaTime();
    const float ideal = m_sIdealSpherical.x;
    // With no return under way, or with the wanted distance now shorter than the current one,
    // there is nothing to ease and both values are set directly.
    if (!m_isReturningFromCollision || ideal < m_currentCollisionOffset)
    {
        m_currentAllowedHeightAdd2 = 0.0f;
        m_currentCollisionOffset = ideal;
    }
    else if (!m_collisionWaitTimer.Running() || m_collisionWaitTimer.IsElapsed())
    {
        const float share = Mathf::SmoothDamp(m_currentAllowedHeightAdd2, 0.0f, allowedHeightAddVelocity, t, Mathf::Infinity, dt);
        if (share <= 1.0f)
            m_currentAllowedHeightAdd2 = share;
        m_currentCollisionOffset = Mathf::SmoothDamp(m_currentCollisionOffset, ideal, collisionForwardVelocity, t, Mathf::Infinity, dt);
        m_collisionWaitTimer.Reset();
        // Once the flag is cleared, the next call takes the direct branch, which removes the last
        // remainder of distance and share.
        if (m_currentCollisionOffset >= ideal - 0.0001f)
            m_isReturningFromCollision = false;
    }
    else
        collisionForwardVelocity = allowedHeightAddVelocity = 0.0f;
    UpdateCollidedHeight(0.0f);
    if (t < 0.01f)
        collisionForwardVelocity = allowedHeightAddVelocity = collisionHeightVelocity = 0.0f;
}

// Turns the share into the two shoulder offsets. It relies on m_isCrampedSpace and
// m_heightSubtractive from the ceiling test, so that test has to run earlier in the frame.
void FollowCamera::UpdateCollidedHeight(float time)
{
    const float t = time == 0.0f ? m_collisionReturnTravelTime : time;
    const float dt = InternalDeltaTime();
    const float share = m_currentAllowedHeightAdd2;
    const float k = std::max(1.0f - share, 0.0f);
    const float cut = m_collisionHeightAdd != 0.0f ? m_heightSubtractive / m_collisionHeightAdd : 0.0f;
    if (m_isCrampedSpace)
    {
        m_currentCollisionHeightAdditive =
            Mathf::SmoothDamp(m_currentCollisionHeightAdditive, std::max(m_shoulderOffset.y, m_collisionHeightAdd - m_heightSubtractive),
                              collisionHeightVelocity, t, Mathf::Infinity, dt);
        m_manualOffsetRight = k * m_horizontalOffset + share * m_shoulderOffset.x;
    }
    else
    {
        m_currentCollisionHeightAdditive = Mathf::SmoothDamp(m_currentCollisionHeightAdditive, m_collisionHeightAdd, collisionHeightVelocity,
                                                             m_collisionReturnTravelTime, Mathf::Infinity, dt);
        m_manualOffsetRight = k * m_horizontalOffset;
    }
    // The collision height fades in as the look height fades out. Without a ceiling, a share of
    // 0.5, an additive of 0.55 and a look height of 0.1 give 0.275 + 0.05 = 0.325. A ceiling
    // shrinks the look height further through cut.
    m_manualOffsetHeight = share * m_currentCollisionHeightAdditive + m_currentHeightAdd * k * (1.0f - cut);
}

// Places the camera in front of an obstacle at once, without smoothing, and repeats from the new
// point while that still overlaps something. Started at 0, it makes at most three casts.
void FollowCamera::SecondaryCollision(const Vector3& estimate, int32_t runCount)
{
    if (runCount > 2)
        return;
    QuorvEngine::Debug::Log(fmt::format("SecondaryCollision {}", runCount));
    const int32_t layer = QuorvEngine::LayerMask::NameToLayer(m_cameraCollisionLayer);
    const Vector3 sight = estimate - m_sTargetPos;
    RaycastHit hit;
    if (!Physics::SphereCast(Ray(m_sTargetPos, sight), m_collisionRadius, hit, sight.magnitude(), layer >= 0 ? (1 << layer) : 0))
    {
        QuorvEngine::Debug::Log("Could not execute Secondary Collision cast");
        return;
    }
    m_collidedLastFrame = true;
    m_isReturningFromCollision = true;
    m_collisionWaitTimer.Restart();
    const float ideal = m_sIdealSpherical.x;
    // With the radius 0.09, a hit at 0.54 gives an offset of 0.45, and for an ideal of 0.9 a share
    // of 0.5. The floor of 0.01 keeps the camera off the target when the hit is closer than the
    // radius.
    m_currentCollisionOffset = std::max(hit.distance - m_collisionRadius, 0.01f);
    m_currentAllowedHeightAdd2 = ideal > 0.0f ? Mathf::Clamp01((ideal - m_currentCollisionOffset) / ideal) : 0.0f;
    UpdateCollidedHeight(0.0f);
    collisionForwardVelocity = allowedHeightAddVelocity = 0.0f;
    // A repeated pass takes this shortened distance as its ideal, so its share is measured against
    // the previous pass and not against the orbit's wanted distance.
    m_sIdealSpherical.x = m_currentCollisionOffset;
    const Vector3 next = m_sTargetPos + SphericalToCartesian(m_sIdealSpherical);
    if (Physics::CheckSphere(next, m_collisionRadius, Physics::DefaultRaycastLayers))
        SecondaryCollision(next + ShoulderOffset(), runCount + 1);
}
