#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(BoxCollider, "QuorvEngine.BoxCollider", Collider)
{
    type.Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

BoxCollider::BoxCollider(const BoxCollider& other) : Collider(other), m_center(other.m_center), m_size(other.m_size) {}

void BoxCollider::SetCenter(Vector3 center)
{
    // The same value again keeps the shape built (a button sets its collider's size each time it takes
    // input again); so in the setters below.
    if (center == m_center)
        return;
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size)
{
    if (size == m_size)
        return;
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape()
{
    if (!IsFinite(m_center) || !(m_size.x > 0 && m_size.y > 0 && m_size.z > 0) || !IsFinite(m_size))
    {
        Debug::LogWarning("BoxCollider: " + name() + " has a size not above zero or a centre that is not a number; it has no shape");
        return nullptr;
    }
    Vector3 half = m_size * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The rounding margin lies inside the box; a thin box keeps it below its half thickness.
    box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
    return Centred(std::move(box), m_center);
}

}  // namespace QuorvEngine
