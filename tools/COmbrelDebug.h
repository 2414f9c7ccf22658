#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Transform;
}

// Debug drawing for developers: axes, arrows and boxes through the engine's debug lines. Axes last one
// frame; arrows and boxes the given game time (0: one frame).
class COmbrelDebug
{
public:
    COmbrelDebug() = delete;

    // The transform's own up (green), right (red) and forward (blue), one unit each.
    static void DrawTransform(const QuorvEngine::Transform& transform);
    // The world axes at the position, coloured as above.
    static void DrawPosition(const QuorvEngine::Vector3& position);
    // A ray from start to end and a two-line head at the end.
    static void DrawDebugVector(const QuorvEngine::Vector3& start, const QuorvEngine::Vector3& end, const QuorvEngine::Color& colour,
                                float duration);
    static void DrawDebugVector(const QuorvEngine::Vector3& start, const QuorvEngine::Vector3& direction, float length,
                                const QuorvEngine::Color& colour, float duration);
    // The twelve edges as arrows: the face at minimum z round, the face at maximum z round, then the
    // four edges along z.
    static void DrawBBox(const QuorvEngine::Bounds& box, const QuorvEngine::Color& colour, float duration);
};
