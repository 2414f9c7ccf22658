/*
 * Turns axes, arrows and boxes into the engine's debug rays and lines. Boxes are built from
 * arrows, and both arrow forms end in the start-to-end overload, so the head's shape is decided in
 * one place.
 */
#include "tools/COmbrelDebug.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"

using QuorvEngine::Color;
using QuorvEngine::DebugLines;
using QuorvEngine::Vector3;

namespace {

const Color c_green(0.0f, 1.0f, 0.0f, 1.0f);
const Color c_red(1.0f, 0.0f, 0.0f, 1.0f);
const Color c_blue(0.0f, 0.0f, 1.0f, 1.0f);

void DrawAxes(const Vector3& at, const Vector3& up, const Vector3& right, const Vector3& forward)
{
    DebugLines::DrawRay(at, up, c_green);
    DebugLines::DrawRay(at, right, c_red);
    DebugLines::DrawRay(at, forward, c_blue);
}

}  // namespace

void COmbrelDebug::DrawTransform(const QuorvEngine::Transform& transform)
{
    DrawAxes(transform.position(), transform.up(), transform.right(), transform.forward());
}

void COmbrelDebug::DrawPosition(const Vector3& position) { DrawAxes(position, Vector3::up, Vector3::right, Vector3::forward); }

void COmbrelDebug::DrawDebugVector(const Vector3& start, const Vector3& end, const Color& colour, float duration)
{
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // Below this length the direction becomes zero instead of dividing by almost nothing; ray and
    // head then shrink to a point.
    const Vector3 u = length > 0.00001f ? d / length : Vector3();
    // The cross product below vanishes when both vectors are parallel, so an arrow within 60
    // degrees of the vertical takes forward as its reference instead of up.
    const Vector3 reference = std::fabs(Vector3::Dot(u, Vector3::up)) > 0.5f ? Vector3::forward : Vector3::up;
    DebugLines::DrawRay(start, u * length, colour, duration);
    const Vector3 side = Vector3::Cross(u, reference) * 0.1f;
    // The head's size does not grow with the arrow. From the origin to (2, 0, 0), with up along y,
    // the strokes run from the tip to (1.9, 0, 0.1) and (1.9, 0, -0.1).
    DebugLines::DrawLine(end, end + side - u * 0.1f, colour, duration);
    DebugLines::DrawLine(end, end - side - u * 0.1f, colour, duration);
}

void COmbrelDebug::DrawDebugVector(const Vector3& start, const Vector3& direction, float length, const Color& colour, float duration)
{
    // The direction is not normalised here, so the arrow's reach is length times the direction's
    // own magnitude.
    DrawDebugVector(start, start + direction * length, colour, duration);
}

void COmbrelDebug::DrawBBox(const QuorvEngine::Bounds& box, const Color& colour, float duration)
{
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    for (const float z : {lo.z, hi.z})
    {
        // Neighbours in this list share an edge, and the modulo below closes the loop from corner
        // 3 to corner 0.
        const Vector3 corners[4] = {Vector3(lo.x, lo.y, z), Vector3(hi.x, lo.y, z), Vector3(hi.x, hi.y, z), Vector3(lo.x, hi.y, z)};
        for (int i = 0; i < 4; ++i)
            DrawDebugVector(corners[i], corners[(i + 1) % 4], colour, duration);
    }
    // Only x and y of these count; the loop puts in both z ends.
    const Vector3 along[4] = {Vector3(lo.x, lo.y, 0.0f), Vector3(lo.x, hi.y, 0.0f), Vector3(hi.x, lo.y, 0.0f), Vector3(hi.x, hi.y, 0.0f)};
    for (const Vector3& corner : along)
        DrawDebugVector(Vector3(corner.x, corner.y, lo.z), Vector3(corner.x, corner.y, hi.z), colour, duration);
}
