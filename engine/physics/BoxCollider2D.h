#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace QuorvEngine {

class Rigidbody2D;

// A rectangle of the given size around an offset in the node's plane, at the node's x and y scale. It
// lives in the plane world, so it meets only other 2D colliders, whatever their depth. A size that is
// not above zero on both axes gives no shape (logged), so nothing touches it.
class BoxCollider2D final : public Collider
{
    QUORV_TYPE(BoxCollider2D, Collider)

public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other);

    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);

    // The nearest 2D body on the node or above it, or null.
    Rigidbody2D* attachedRigidbody2D() const;
    bool HasAttachedBody() const override { return attachedRigidbody2D() != nullptr; }
    bool InPlane() const override { return true; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    Vector2 m_offset;
    Vector2 m_size = Vector2::one;
};

}  // namespace QuorvEngine
