#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace QuorvEngine {

// Queries into the running engine's collision world.
class Physics
{
public:
    // Every layer but "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);

    // The nearest hit along the ray within maxDistance on a layer of the mask; false (and an empty hit)
    // when there is none or no engine runs.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);

    // Casts and tests never hit triggers; each answers false (and an empty hit) when no engine runs.
    // The nearest hit of a sphere of the radius swept along the ray; the distance is how far its centre went.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int32_t layerMask = DefaultRaycastLayers);
    // Every collider the swept sphere meets, nearest first, into hits (emptied first); the count.
    static size_t SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                                float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
    // The nearest hit on the line from start to end.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask = DefaultRaycastLayers);
    // Whether any collider lies within the radius of the position.
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = DefaultRaycastLayers);

    // Whether colliders on the two layers raise trigger notices with each other (every pair does at first).
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);

    // Copies moved nodes' poses into the world now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace QuorvEngine
