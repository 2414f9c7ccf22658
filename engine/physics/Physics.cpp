/*
 * Static front to the 3D collision world of the current engine. Each call looks the world up
 * afresh and passes its arguments on; with no world, queries answer false or zero with their
 * results emptied, and the other calls do nothing. The plane world is not reached from here.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace QuorvEngine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
    {
        // Cleared so that a caller reusing the variable does not read an earlier hit.
        hit = {};
        return false;
    }
    return world->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask)
{
    // The world always fills in a hit, so this overload gives it one to throw away.
    RaycastHit unused;
    return Raycast(ray, unused, maxDistance, layerMask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
    {
        hit = {};
        return false;
    }
    return world->SphereCast(ray, radius, hit, maxDistance, layerMask);
}

size_t Physics::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance,
                              int32_t layerMask)
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr)
    {
        hits.clear();
        return 0;
    }
    return world->SphereCastAll(ray, radius, hits, maxDistance, layerMask);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask)
{
    // The length of the line is the cast's limit. When start equals end it is 0, which the world's
    // Raycast answers with false.
    Vector3 line = end - start;
    return Raycast(Ray(start, line), hit, line.magnitude(), layerMask);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask)
{
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->CheckSphere(position, radius, layerMask);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2)
{
    // With no world no pair counts as ignored.
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->SyncTransforms();
}

}  // namespace QuorvEngine
