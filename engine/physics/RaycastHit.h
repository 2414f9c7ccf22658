#pragma once

#include "engine/math/Vector3.h"

namespace QuorvEngine {

class Collider;

// What a ray cast found: the world point and surface normal of the nearest hit, its distance from the
// ray's origin and the collider it belongs to (null when nothing was hit).
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace QuorvEngine
