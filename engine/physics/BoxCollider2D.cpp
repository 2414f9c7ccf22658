#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(BoxCollider2D, "QuorvEngine.BoxCollider2D", Collider)
{
    type.Property("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset);
    type.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Collider(other), m_offset(other.m_offset), m_size(other.m_size)
{
}

void BoxCollider2D::SetOffset(Vector2 offset)
{
    // The same value again keeps the shape built (a button sets its collider's size each time it takes
    // input again); so in the setters below.
    if (offset == m_offset)
        return;
    m_offset = offset;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 size)
{
    if (size == m_size)
        return;
    m_size = size;
    ShapeChanged();
}

Rigidbody2D* BoxCollider2D::attachedRigidbody2D() const
{
    return entity() != nullptr ? entity()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

std::unique_ptr<btCollisionShape> BoxCollider2D::BuildShape()
{
    if (!IsFinite(m_offset) || !(m_size.x > 0 && m_size.y > 0) || !IsFinite(m_size))
    {
        Debug::LogWarning("BoxCollider2D: " + name() + " has a size not above zero or an offset that is not a number; it has no shape");
        return nullptr;
    }
    // Every 2D shape sits in the plane z = 0 with the same unit depth, so any two that overlap in x and
    // y touch.
    Vector2 half = m_size * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, 0.5f));
    box->setMargin(std::min(box->getMargin(), std::min(half.x, half.y) * 0.5f));
    return Centred(std::move(box), Vector3(m_offset.x, m_offset.y, 0));
}

}  // namespace QuorvEngine
