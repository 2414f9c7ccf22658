#pragma once

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Whether a triangle can take part in collision or navigation: every coordinate a number and some area.
// Repeated corners, corners on one line and NaN coordinates make triangles that tests cannot rely on.
inline bool IsUsableTriangle(Vector3 a, Vector3 b, Vector3 c)
{
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c))
        return false;
    return Vector3::Cross(b - a, c - a).sqrMagnitude() > 0;
}

}  // namespace QuorvEngine
