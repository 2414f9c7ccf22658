#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace QuorvEngine {

class PhysicsWorld;
class Rigidbody;

// A shape in the engine's collision world. It is a member while enabled on an active entity; its
// shape is made when it joins and again when a subclass says its source changed.
class Collider : public Component
{
    QUORV_TYPE(Collider, Component)

public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // The Bullet object while the collider has a shape (an empty source has none and is never hit).
    const btCollisionObject* collisionObject() const { return m_object.get(); }
    btCollisionObject* collisionObject() { return m_object.get(); }
    // False while the node's position, rotation or scale is not a number; such a collider is not hit.
    bool hasValidPose() const { return m_poseValid; }

    // A trigger is never hit by casts and tests; it reports what touches it instead.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // The nearest rigid body on the node or above it, or null.
    Rigidbody* attachedRigidbody() const;
    // Whether a body of this collider's kind (3D or 2D) is on the node or above it: a trigger touching
    // a collider raises notices only when one of the two has one.
    virtual bool HasAttachedBody() const { return attachedRigidbody() != nullptr; }
    // A 2D collider lives in the plane world and meets only other 2D colliders.
    virtual bool InPlane() const { return false; }
    // The box around the shape in the world; empty at the node's position while it has no shape or is
    // outside the world.
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

    // The shape at unit scale, or null when the source gives nothing to hit.
    virtual std::unique_ptr<btCollisionShape> BuildShape() = 0;
    // Makes the shape anew now when the collider is in the world, else when it next joins.
    void ShapeChanged();
    // A shape whose middle sits at the centre in the node's space, for the primitive colliders.
    std::unique_ptr<btCollisionShape> Centred(std::unique_ptr<btCollisionShape> shape, Vector3 centre);

private:
    friend class PhysicsWorld;

    void Rebuild();
    // Copies the node's pose in; true when it moved.
    bool SyncPose();

    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;
    PhysicsWorld* m_world = nullptr;
    bool m_shapeStale = true;
    bool m_poseValid = true;
    bool m_isTrigger = false;
    Vector3 m_position;
    Quaternion m_rotation = Quaternion::identity;
    Vector3 m_scale = Vector3::one;
    Vector3 m_centre;
};

}  // namespace QuorvEngine
