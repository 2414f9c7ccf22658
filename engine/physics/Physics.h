#pragma once

#include <cstdint>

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

    // Copies moved nodes' poses into the world now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace QuorvEngine
