#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "storydata/BezierPath.h"

namespace DataEditor::BezierCurve {

// The cubic pieces both path kinds share; V is a 2- or 3-float vector.

template <class V>
V Point(const V& p0, const V& p1, const V& p2, const V& p3, float u)
{
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

template <class V>
V Derivative(const V& p0, const V& p1, const V& p2, const V& p3, float u)
{
    const float v = 1.0f - u;
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

// The length of the segment starting at anchor i: 64 chords between samples at steps of 1/64.
template <class V>
float SegmentLength(const std::vector<V>& points, size_t i)
{
    float length = 0.0f;
    V previous = points[i];
    for (float u = BezierPath::c_tStep; u < 1.0f; u += BezierPath::c_tStep)
    {
        const V sample = Point(points[i], points[i + 1], points[i + 2], points[i + 3], u);
        length += (sample - previous).magnitude();
        previous = sample;
    }
    return length + (points[i + 3] - previous).magnitude();
}

// Fills the path's tables from its points; only whole segments count, so a short or ragged point list
// never reads past its end.
template <class V>
void CalculateSegInfo(BezierPath& path, const std::vector<V>& points)
{
    const size_t count = points.size();
    path.BeginSegInfo(path.NumPoints());
    for (size_t i = 0; i + 3 < count; i += 3)
        path.AddSegment(SegmentLength(points, i));
    path.EndSegInfo();
}

// The point of the segment starting at index, or the point itself where no whole segment starts there
// (the last anchor).
template <class V>
V PointAt(const std::vector<V>& points, int32_t index, float u)
{
    const size_t count = points.size();
    if (count == 0)
        return V();
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    if (i + 3 >= count)
        return points[i < count ? i : count - 1];
    return Point(points[i], points[i + 1], points[i + 2], points[i + 3], u);
}

// The raw derivative of the segment starting at index; at the last point (or where no whole segment
// starts) the difference from the point before.
template <class V>
V DerivativeAt(const std::vector<V>& points, int32_t index, float u)
{
    const size_t count = points.size();
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    if (i + 3 < count)
        return Derivative(points[i], points[i + 1], points[i + 2], points[i + 3], u);
    if (count < 2)
        return V();
    const size_t last = i < count ? i : count - 1;
    return last > 0 ? points[last] - points[last - 1] : points[1] - points[0];
}

// The nearest sample of each segment, u = 0, 0.01, ... while u < 1, the earlier one on a tie. The step is
// summed in floats, so the last sample lands just short of 1: a point by the end anchor reads as above
// 0.99, which is what lets AddPoint append.
template <class V>
void ClosestPoint(const std::vector<V>& points, const V& toPoint, int32_t& curveIndex, float& curveParam, float& dist)
{
    curveIndex = 0;
    curveParam = 0.0f;
    if (points.empty())
    {
        dist = std::numeric_limits<float>::infinity();
        return;
    }
    dist = (toPoint - points[0]).magnitude();
    for (size_t s = 0; s + 3 < points.size(); s += 3)
        for (float u = 0.0f; u < 1.0f; u += 0.01f)
        {
            const float d = (toPoint - Point(points[s], points[s + 1], points[s + 2], points[s + 3], u)).magnitude();
            if (d < dist)
            {
                dist = d;
                curveIndex = static_cast<int32_t>(s);
                curveParam = u;
            }
        }
}

// The point (and, when asked, the tangent) at path parameter t: one table scan, one cubic.
template <class Path, class V>
void Evaluate(const Path& path, float t, V& point, V* tangent)
{
    float segT = 0.0f;
    int32_t segIndex = 0;
    path.GetPointParameters(t, segT, segIndex);
    point = path.CalculateBezierPoint(3 * segIndex, segT);
    if (tangent != nullptr)
        *tangent = path.CalculateBezierTangent(3 * segIndex, segT);
}

}  // namespace DataEditor::BezierCurve
