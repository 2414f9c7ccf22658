#pragma once

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Half-line from origin along a unit direction. The direction is normalised on the way in, so
// GetPoint(d) is d world units from the origin.
struct Ray {
    Vector3 origin;

    // Zero direction until set, like every other default-constructed value type here.
    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction) : origin(origin_), m_direction(direction.normalized()) {}

    constexpr Vector3 direction() const { return m_direction; }
    // A zero (or tiny) direction becomes zero; such a ray hits nothing.
    void SetDirection(Vector3 direction) { m_direction = direction.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin + m_direction * distance; }

private:
    Vector3 m_direction;
};

}  // namespace QuorvEngine
