#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;

namespace QuorvEngine {

class Collider;
class Engine;

// The engine's one collision world over Bullet's collision module. There are no dynamics, so nothing
// steps: colliders join and leave as they are enabled and disabled, and the world copies their nodes'
// poses in before each query and in every fixed step.
class PhysicsWorld
{
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, or null.
    static PhysicsWorld* Current();

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // Shape or pose of a member changed: Bullet keeps a box per object that must follow.
    void Refresh(Collider* collider);
    size_t colliderCount() const { return m_colliders.size(); }

    // Copies every member's node pose into the world where it moved.
    void SyncTransforms();

    // The nearest hit within maxDistance on a layer of the mask. A zero direction hits nothing.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask);

private:
    Engine& m_engine;
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btCollisionWorld> m_world;
    std::vector<Collider*> m_colliders;
};

}  // namespace QuorvEngine
