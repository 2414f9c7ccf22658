/*
 * Turns a centre, radius, height and axis into a Bullet capsule. A setter that sees a new value
 * stores it and calls ShapeChanged, which in the world rebuilds at once through BuildShape and
 * otherwise waits until the collider next joins. Values are not checked when set; BuildShape
 * refuses bad ones.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(CapsuleCollider, "QuorvEngine.CapsuleCollider", Collider)
{
    type.Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    type.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

// Only the settings are copied. The base leaves the copy with no shape and marked stale, so it
// builds its own on joining.
CapsuleCollider::CapsuleCollider(const CapsuleCollider& other)
    : Collider(other), m_center(other.m_center), m_radius(other.m_radius), m_height(other.m_height),
      m_direction(other.m_direction)
{
}

void CapsuleCollider::SetCenter(Vector3 center)
{
    // The same value again keeps the shape built (a button sets its collider's size each time it takes
    // input again); so in the setters below.
    if (center == m_center)
        return;
    // Stored before ShapeChanged, which may call BuildShape straight away.
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    if (height == m_height)
        return;
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape()
{
    // The negated comparisons also catch a radius or height that is not a number, since every
    // comparison with one is false.
    if (!IsFinite(m_center) || !(m_radius > 0) || !std::isfinite(m_radius) || !(m_height >= 0) ||
        !std::isfinite(m_height) || m_direction < 0 || m_direction > 2)
    {
        Debug::LogWarning("CapsuleCollider: " + name() +
                          " has a radius not above zero, a negative height, an axis other than 0, 1 or 2 or a centre "
                          "that is not a number; it has no shape");
        return nullptr;
    }
    // Bullet's capsules measure the straight part between the two half spheres.
    float straight = std::max(m_height - 2 * m_radius, 0.0f);
    // Height 2 with radius 0.5 leaves a straight part of 1; height 0.8 would give -0.2, raised to
    // 0, a sphere.
    std::unique_ptr<btConvexShape> capsule;
    if (m_direction == 0)
        capsule = std::make_unique<btCapsuleShapeX>(m_radius, straight);
    else if (m_direction == 1)
        capsule = std::make_unique<btCapsuleShape>(m_radius, straight);
    else
        capsule = std::make_unique<btCapsuleShapeZ>(m_radius, straight);
    // Centred only records the centre; SyncPose adds it, scaled and turned, to the node's
    // position.
    return Centred(std::move(capsule), m_center);
}

}  // namespace QuorvEngine
