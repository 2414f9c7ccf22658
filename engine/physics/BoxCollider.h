#pragma once

#include "engine/physics/Collider.h"

namespace QuorvEngine {

// A box of the given size around a centre in the node's space, at the node's scale. A size that is not
// above zero on every axis gives no shape (logged), so nothing hits it.
class BoxCollider final : public Collider
{
    QUORV_TYPE(BoxCollider, Collider)

public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);

    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return m_size; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one;
};

}  // namespace QuorvEngine
