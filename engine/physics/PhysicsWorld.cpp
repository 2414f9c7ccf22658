#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace QuorvEngine {

namespace {

// The nearest hit on a layer of the mask, front faces only: a ray leaving a surface from inside does
// not hit it.
struct LayeredClosestHit final : btCollisionWorld::ClosestRayResultCallback
{
    LayeredClosestHit(const btVector3& from, const btVector3& to, int32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask)
    {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* collider = static_cast<const Collider*>(object->getUserPointer());
        if (collider == nullptr || collider->entity() == nullptr || !collider->hasValidPose())
            return false;
        return (layerMask & (1 << collider->entity()->layer())) != 0;
    }

    int32_t layerMask;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_world(std::make_unique<btCollisionWorld>(m_dispatcher.get(), m_broadphase.get(), m_configuration.get()))
{
    // Triggers will test overlaps here; until then the fixed step only keeps poses current.
    m_engine.AddPhaseHook(Engine::Phase::kFixed, this, [this] { SyncTransforms(); });
}

PhysicsWorld::~PhysicsWorld()
{
    m_engine.RemovePhaseHook(Engine::Phase::kFixed, this);
    std::vector<Collider*> members = m_colliders;
    for (Collider* collider : members)
        Remove(collider);
}

PhysicsWorld* PhysicsWorld::Current()
{
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->physicsWorld() : nullptr;
}

void PhysicsWorld::Add(Collider* collider)
{
    if (collider->m_world == this)
        return;
    collider->m_world = this;
    m_colliders.push_back(collider);
    if (btCollisionObject* object = collider->m_object.get())
    {
        collider->SyncPose();
        m_world->addCollisionObject(object);
    }
}

void PhysicsWorld::Remove(Collider* collider)
{
    if (collider->m_world != this)
        return;
    if (btCollisionObject* object = collider->m_object.get())
        m_world->removeCollisionObject(object);
    std::erase(m_colliders, collider);
    collider->m_world = nullptr;
}

void PhysicsWorld::Refresh(Collider* collider)
{
    if (collider->m_world == this && collider->m_object)
        m_world->updateSingleAabb(collider->m_object.get());
}

void PhysicsWorld::SyncTransforms()
{
    for (Collider* collider : m_colliders)
        if (collider->m_object && collider->SyncPose())
            m_world->updateSingleAabb(collider->m_object.get());
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    hit = {};
    Vector3 direction = ray.direction();
    if (direction.sqrMagnitude() == 0 || !(maxDistance > 0) || m_colliders.empty())
        return false;
    SyncTransforms();
    // Bullet casts segments, so an endless ray ends where it leaves the box around every member.
    btVector3 low, high;
    m_broadphase->getBroadphaseAabb(low, high);
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    float reach = static_cast<float>((from - (low + high) * 0.5f).length() + (high - low).length() * 0.5f) + 1.0f;
    float length = std::min(maxDistance, reach);
    if (!std::isfinite(length))
        return false;
    btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * length;
    LayeredClosestHit result(from, to, layerMask);
    m_world->rayTest(from, to, result);
    if (!result.hasHit())
        return false;
    const btVector3& p = result.m_hitPointWorld;
    btVector3 n = result.m_hitNormalWorld.normalized();
    hit.point = Vector3(p.x(), p.y(), p.z());
    hit.normal = Vector3(n.x(), n.y(), n.z());
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = static_cast<Collider*>(result.m_collisionObject->getUserPointer());
    return true;
}

}  // namespace QuorvEngine
