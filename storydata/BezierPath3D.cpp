/*
 * Queries and edits a path in space through the shared Bezier templates. Edits insert or remove
 * points three at a time, which keeps anchors at multiples of three, then refit the nearby handles
 * and rebuild the length tables. Code that changes points directly must call CalculateSegInfo
 * itself.
 */
#include "storydata/BezierPath3D.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/BezierCurve.h"

namespace DataEditor {

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(BezierPath3D, "DataEditor.BezierPath3D", BezierPath)
{
    type.Field("points", &BezierPath3D::points);
}

namespace {

constexpr float c_minLength = 0.00001f;

Vector3 Unit(const Vector3& v)
{
    const float length = v.magnitude();
    return length > c_minLength ? v / length : Vector3::zero;
}

}  // namespace

BezierPath3D::BezierPath3D() = default;

// The table entries are held by unique_ptr and can't be copied, so only the points are taken and
// the tables rebuilt.
BezierPath3D::BezierPath3D(const BezierPath3D& other) : BezierPath(), points(other.points)
{
    CalculateSegInfo();
}

// From 0 to 10 along an axis, the handles land at 3 and 7.
BezierPath3D::BezierPath3D(const Vector3& p0, const Vector3& p1)
    : points{p0, p0 + CTRL_NEAR_SCALAR * (p1 - p0), p0 + CTRL_FAR_SCALAR * (p1 - p0), p1}
{
    CalculateSegInfo();
}

BezierPath3D::~BezierPath3D() = default;

void BezierPath3D::CalculateSegInfo()
{
    BezierCurve::CalculateSegInfo(*this, points);
}

Vector3 BezierPath3D::CalculateBezierPoint(int32_t index, float u) const
{
    return BezierCurve::PointAt(points, index, u);
}

Vector3 BezierPath3D::CalculateBezierTangent(int32_t index, float u) const
{
    return Unit(BezierCurve::DerivativeAt(points, index, u));
}

Vector3 BezierPath3D::GetPoint(float t) const
{
    Vector3 point;
    BezierCurve::Evaluate(*this, t, point, static_cast<Vector3*>(nullptr));
    return point;
}

void BezierPath3D::GetPointAndTangent(float t, Vector3& point, Vector3& tangent) const
{
    BezierCurve::Evaluate(*this, t, point, &tangent);
}

Vector3 BezierPath3D::GetTangentDirectionAtPoint(int32_t index) const
{
    if (index < 0 || index > LastIndex() || points.size() < 2)
        return Vector3::zero;
    return index == 0 ? Unit(points[1] - points[0]) : Unit(points[index] - points[index - 1]);
}

void BezierPath3D::ClosestPoint(const Vector3& toPoint, int32_t& curveIndex, float& curveParam, float& dist) const
{
    BezierCurve::ClosestPoint(points, toPoint, curveIndex, curveParam, dist);
}

void BezierPath3D::AddPoint(const Vector3& newPoint)
{
    int32_t segment = 0;
    float param = 0.0f;
    float dist = 0.0f;
    ClosestPoint(newPoint, segment, param, dist);
    // An empty path or a lone anchor also lands here, as the search then reports segment 0 and
    // parameter 0; a second point added this way goes before the first.
    if (segment == 0 && param < 0.01f)
        AddFirstPoint(newPoint);
    else if (segment == LastIndex() - 3 && param > 0.99f)
        AddLastPoint(newPoint);
    else
        InsertPoint(segment, newPoint);
}

void BezierPath3D::AddFirstPoint(const Vector3& v)
{
    if (points.empty())
    {
        points.push_back(v);
        CalculateSegInfo();
        return;
    }
    // The two zeros are placeholders for handles: the old first anchor moves to 3, and the two
    // fits below overwrite both.
    points.insert(points.begin(), {v, Vector3::zero, Vector3::zero});
    FixControlPoints(0);
    FixControlPoints(3);
    CalculateSegInfo();
}

void BezierPath3D::AddLastPoint(const Vector3& v)
{
    if (points.empty())
    {
        points.push_back(v);
        CalculateSegInfo();
        return;
    }
    points.insert(points.end(), {Vector3::zero, Vector3::zero, v});
    FixControlPoints(LastIndex());
    FixControlPoints(LastIndex() - 3);
    CalculateSegInfo();
}

void BezierPath3D::InsertPoint(int32_t index, const Vector3& v)
{
    if (index < 0 || index % 3 != 0 || index + 3 > LastIndex())
        return;
    // Splitting at 3 in a seven-point path puts the new anchor at 6 and moves the old end to 9.
    // The fits of 3 and 6 fill the placeholders at 4 and 5.
    points.insert(points.begin() + index + 1, {Vector3::zero, Vector3::zero, v});
    if (index > 3)
        FixControlPoints(index - 3);
    FixControlPoints(index);
    if (index < static_cast<int32_t>(points.size()) - 4)
        FixControlPoints(index + 3);
    CalculateSegInfo();
}

void BezierPath3D::DeletePoint(int32_t index)
{
    // A lone anchor has no three points to give up.
    if (index < 0 || index % 3 != 0 || index > LastIndex() || points.size() < 4)
        return;
    if (index == 0)
    {
        points.erase(points.begin(), points.begin() + 3);
        FixControlPoints(0);
    }
    else if (index == LastIndex())
    {
        points.erase(points.end() - 3, points.end());
        FixControlPoints(LastIndex());
    }
    else
    {
        // Takes the anchor with the handle on each side of it, so the following anchor moves into
        // index and both neighbours need new handles.
        points.erase(points.begin() + index - 1, points.begin() + index + 2);
        FixControlPoints(index - 3);
        FixControlPoints(index);
    }
    // Needed when a lone anchor remains, because FixControlPoints then returns before rebuilding
    // the tables.
    CalculateSegInfo();
}

// Reads only anchors and writes only handles, so the order in which callers fit several anchors
// doesn't change the result.
void BezierPath3D::FixControlPoints(int32_t p)
{
    const int32_t last = LastIndex();
    if (p < 0 || p % 3 != 0 || p > last || last < 3)
        return;
    // An end anchor has one handle, set a fifth of the way to its neighbour: 2 for anchors at 0
    // and 10.
    if (p == 0)
        points[1] = points[0] + 0.2f * (points[3] - points[0]);
    else if (p == last)
        points[p - 1] = points[p] + 0.2f * (points[p - 3] - points[p]);
    else if (p + 3 <= last)
    {
        const Vector3 a = Unit(points[p] - points[p - 3]);
        const Vector3 b = Unit(points[p] - points[p + 3]);
        // Both handles lie on one line through the anchor at equal distances, so the curve has no
        // kink there. With anchors at 0, 10 and 20, a = 1, b = -1, d = -2 and h = 2, giving
        // handles at 6 and 14.
        const Vector3 d = 0.5f * (b - a) - a;
        const float h = 0.1f * (points[p + 3] - points[p - 3]).magnitude();
        points[p - 1] = points[p] + h * d;
        points[p + 1] = points[p] - h * d;
    }
    CalculateSegInfo();
}

}  // namespace DataEditor
