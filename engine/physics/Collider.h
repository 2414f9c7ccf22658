#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace QuorvEngine {

class PhysicsWorld;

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

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

    // The shape at unit scale, or null when the source gives nothing to hit.
    virtual std::unique_ptr<btCollisionShape> BuildShape() = 0;
    // Makes the shape anew now when the collider is in the world, else when it next joins.
    void ShapeChanged();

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
    Vector3 m_position;
    Quaternion m_rotation = Quaternion::identity;
    Vector3 m_scale = Vector3::one;
};

}  // namespace QuorvEngine
