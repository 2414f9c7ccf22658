#pragma once

#include "engine/math/Vector2.h"
#include "storydata/BezierPath.h"

#include <cstdint>
#include <vector>

namespace DataEditor {

// A Bezier path in the plane, laid out like the 3D one. It has queries only, no editing, and its
// tangents are the raw derivative.
class BezierPath2D : public BezierPath
{
    QUORV_TYPE(BezierPath2D, BezierPath)

public:
    void CalculateSegInfo() override;
    int32_t NumPoints() const override { return points.empty() ? 0 : static_cast<int32_t>((points.size() - 1) / 3); }

    QuorvEngine::Vector2 CalculateBezierPoint(int32_t index, float u) const;
    QuorvEngine::Vector2 CalculateBezierTangent(int32_t index, float u) const;
    QuorvEngine::Vector2 GetPoint(float t) const;
    void GetPointAndTangent(float t, QuorvEngine::Vector2& point, QuorvEngine::Vector2& tangent) const;
    void ClosestPoint(const QuorvEngine::Vector2& toPoint, int32_t& curveIndex, float& curveParam, float& dist) const;

    std::vector<QuorvEngine::Vector2> points;
};

}  // namespace DataEditor
