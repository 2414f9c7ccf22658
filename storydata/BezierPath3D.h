#pragma once

#include "engine/math/Vector3.h"
#include "storydata/BezierPath.h"

#include <cstdint>
#include <vector>

namespace DataEditor {

// A Bezier path in space: anchors at every third point (0, 3, 6, ...) and between each two anchors the
// outgoing handle of the first and the incoming handle of the second. The editing operations keep the
// handles smooth and the length tables current.
class BezierPath3D : public BezierPath
{
    QUORV_TYPE(BezierPath3D, BezierPath)

public:
    // Where the two-point constructor puts the handles, as fractions of the way from p0 to p1.
    static constexpr float CTRL_NEAR_SCALAR = 0.3f;
    static constexpr float CTRL_FAR_SCALAR = 0.7f;

    BezierPath3D();
    BezierPath3D(const BezierPath3D& other);
    BezierPath3D(const QuorvEngine::Vector3& p0, const QuorvEngine::Vector3& p1);
    ~BezierPath3D() override;

    void CalculateSegInfo() override;
    int32_t NumPoints() const override { return points.empty() ? 0 : static_cast<int32_t>((points.size() - 1) / 3); }

    // The segment starting at anchor index; the last point answers for itself.
    QuorvEngine::Vector3 CalculateBezierPoint(int32_t index, float u) const;
    // Unit length (zero when shorter than 0.00001); at the last point, the way from the point before.
    QuorvEngine::Vector3 CalculateBezierTangent(int32_t index, float u) const;
    QuorvEngine::Vector3 GetPoint(float t) const;
    void GetPointAndTangent(float t, QuorvEngine::Vector3& point, QuorvEngine::Vector3& tangent) const;
    // The unit way from the point before (for point 0, towards point 1); zero outside the list.
    QuorvEngine::Vector3 GetTangentDirectionAtPoint(int32_t index) const;
    // The nearest of about a hundred samples per segment.
    void ClosestPoint(const QuorvEngine::Vector3& toPoint, int32_t& curveIndex, float& curveParam, float& dist) const;

    // Editing. Each leaves the tables current; a neighbour that a short path lacks is skipped.
    void AddPoint(const QuorvEngine::Vector3& newPoint);
    void AddFirstPoint(const QuorvEngine::Vector3& v);
    void AddLastPoint(const QuorvEngine::Vector3& v);
    // index: the start anchor of the segment that takes the new anchor.
    void InsertPoint(int32_t index, const QuorvEngine::Vector3& v);
    // Only anchors are deleted, and never a lone one.
    void DeletePoint(int32_t index);
    // Sets the handles of anchor p from its neighbours.
    void FixControlPoints(int32_t p);

    std::vector<QuorvEngine::Vector3> points;

private:
    int32_t LastIndex() const { return static_cast<int32_t>(points.size()) - 1; }
};

}  // namespace DataEditor
