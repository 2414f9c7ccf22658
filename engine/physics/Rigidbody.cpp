/*
 * Integrates free fall for bodies that are not kinematic and registers the body's properties;
 * velocity is written through SetVelocity, so reflected values pass the same finite check.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Rigidbody, "QuorvEngine.Rigidbody", Component)
{
    type.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    type.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    type.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
}

const Vector3 Rigidbody::gravity(0, -9.81f, 0);

void Rigidbody::SetVelocity(Vector3 velocity)
{
    if (!IsFinite(velocity))
    {
        Debug::LogError("Rigidbody: the velocity of " + name() + " is not a number; it stays as it was");
        return;
    }
    m_velocity = velocity;
}

void Rigidbody::FixedUpdate()
{
    if (m_isKinematic)
        return;
    float step = Time::fixedDeltaTime();
    Vector3 acceleration = m_useGravity ? gravity : Vector3::zero;
    Transform* t = transform();
    // The position must use the velocity from before this step. From rest with a step of 0.02, y
    // drops 0.001962 and the velocity becomes -0.1962.
    t->SetPosition(t->position() + m_velocity * step + acceleration * (step * step * 0.5f));
    m_velocity += acceleration * step;
}

}  // namespace QuorvEngine
