#include "engine/physics/SphereCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(SphereCollider, "QuorvEngine.SphereCollider", Collider)
{
    type.Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
    type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

SphereCollider::SphereCollider(const SphereCollider& other)
    : Collider(other), m_center(other.m_center), m_radius(other.m_radius)
{
}

void SphereCollider::SetCenter(Vector3 center)
{
    // The same value again keeps the shape built (a button sets its collider's size each time it takes
    // input again); so in the setters below.
    if (center == m_center)
        return;
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape()
{
    if (!IsFinite(m_center) || !(m_radius > 0) || !std::isfinite(m_radius))
    {
        Debug::LogWarning("SphereCollider: " + name() + " has a radius not above zero or a centre that is not a number; it has no shape");
        return nullptr;
    }
    return Centred(std::make_unique<btSphereShape>(m_radius), m_center);
}

}  // namespace QuorvEngine
