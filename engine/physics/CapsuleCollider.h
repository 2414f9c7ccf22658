#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace QuorvEngine {

// A capsule around a centre in the node's space: its height runs end to end along the axis (0 x,
// 1 y, 2 z); a height below twice the radius leaves a sphere. A radius not above zero, a height below
// zero or another axis gives no shape (logged), so nothing hits it.
class CapsuleCollider final : public Collider
{
    QUORV_TYPE(CapsuleCollider, Collider)

public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other);

    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int32_t direction() const { return m_direction; }
    void SetDirection(int32_t direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2;
    int32_t m_direction = 1;
};

}  // namespace QuorvEngine
