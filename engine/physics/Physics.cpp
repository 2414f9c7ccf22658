#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace QuorvEngine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
    {
        hit = {};
        return false;
    }
    return world->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask)
{
    RaycastHit unused;
    return Raycast(ray, unused, maxDistance, layerMask);
}

void Physics::SyncTransforms()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->SyncTransforms();
}

}  // namespace QuorvEngine
