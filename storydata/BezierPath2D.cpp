/*
 * Answers point, tangent and nearest-point queries on a plane path through the shared Bezier
 * templates. Queries by path parameter read the length tables, so CalculateSegInfo must run after
 * points change; until it first runs, any t above 0 gives the end of the first segment.
 */
#include "storydata/BezierPath2D.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/BezierCurve.h"

namespace DataEditor {

using QuorvEngine::Vector2;

QUORV_REGISTER_TYPE(BezierPath2D, "DataEditor.BezierPath2D", BezierPath)
{
    type.Field("points", &BezierPath2D::points);
}

void BezierPath2D::CalculateSegInfo()
{
    BezierCurve::CalculateSegInfo(*this, points);
}

Vector2 BezierPath2D::CalculateBezierPoint(int32_t index, float u) const
{
    return BezierCurve::PointAt(points, index, u);
}

Vector2 BezierPath2D::CalculateBezierTangent(int32_t index, float u) const
{
    return BezierCurve::DerivativeAt(points, index, u);
}

Vector2 BezierPath2D::GetPoint(float t) const
{
    Vector2 point;
    BezierCurve::Evaluate(*this, t, point, static_cast<Vector2*>(nullptr));
    return point;
}

void BezierPath2D::GetPointAndTangent(float t, Vector2& point, Vector2& tangent) const
{
    BezierCurve::Evaluate(*this, t, point, &tangent);
}

// Needs no tables. curveIndex is the segment's start anchor (0, 3, 6, ...), and curveParam runs
// inside that segment, not along the path.
void BezierPath2D::ClosestPoint(const Vector2& toPoint, int32_t& curveIndex, float& curveParam, float& dist) const
{
    BezierCurve::ClosestPoint(points, toPoint, curveIndex, curveParam, dist);
}

}  // namespace DataEditor
