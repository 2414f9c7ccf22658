#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// A body for the collision world. A kinematic body is moved by its node alone; any other one falls
// freely by its velocity and gravity in each fixed step, with nothing to stop it (there is no collision
// response). Either kind lets its colliders and the triggers they touch raise trigger notices.
class Rigidbody final : public Component
{
    QUORV_TYPE(Rigidbody, Component)

public:
    static const Vector3 gravity;

    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) { m_isKinematic = kinematic; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    Vector3 velocity() const { return m_velocity; }
    // A velocity that is not a number is refused (logged), which keeps the node's pose usable.
    void SetVelocity(Vector3 velocity);

protected:
    void FixedUpdate() override;

private:
    bool m_isKinematic = false;
    bool m_useGravity = true;
    Vector3 m_velocity;
};

}  // namespace QuorvEngine
