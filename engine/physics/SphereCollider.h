#pragma once

#include "engine/physics/Collider.h"

namespace QuorvEngine {

// A sphere around a centre in the node's space; the node's x scale scales its radius. A radius that is
// not above zero gives no shape (logged), so nothing hits it.
class SphereCollider final : public Collider
{
    QUORV_TYPE(SphereCollider, Collider)

public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other);

    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace QuorvEngine
