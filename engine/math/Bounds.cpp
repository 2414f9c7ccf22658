#include "engine/math/Bounds.h"

#include <utility>

namespace QuorvEngine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    const Vector3 origin = ray.origin;
    const Vector3 direction = ray.direction();
    if (direction == Vector3::zero) return false;
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Slab test: intersect the ray's parameter range with each axis' pair of faces.
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (d == 0.0f) {
            // Parallel to these faces: inside the slab for all t or for none.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    distance = enter;
    return true;
}

}  // namespace QuorvEngine
