/*
 * Checks the cubic path maths: a curve is built from points, its segment table is computed, and
 * then points, tangents and nearest positions are queried and compared within a tolerance. The
 * point list holds an anchor at every third index with two handles between neighbours, so n
 * segments take 3n + 1 points. Points written by hand need CalculateSegInfo before the queries,
 * while AddPoint and DeletePoint refresh the table themselves. The last test sets a curve under a
 * Path3D's position and rotation and reads it in world space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "storydata/BezierPath2D.h"
#include "storydata/BezierPath3D.h"
#include "storydata/Path3D.h"

namespace {

using DataEditor::BezierPath3D;
using QuorvEngine::Vector2;
using QuorvEngine::Vector3;

constexpr float c_tolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = c_tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Straight segments along x with evenly spaced handles, so each segment's length is its chord.
BezierPath3D StraightPath(const std::vector<float>& anchors)
{
    BezierPath3D path;
    for (size_t i = 0; i < anchors.size(); ++i)
    {
        if (i > 0)
        {
            const float from = anchors[i - 1];
            // Between anchors 1 and 4 the step is 1, which puts the handles at 2 and 3. With such
            // even spacing a cubic runs at constant speed, so the tests can work out positions by
            // plain proportion.
            const float step = (anchors[i] - from) / 3.0f;
            path.points.emplace_back(from + step, 0.0f, 0.0f);
            path.points.emplace_back(from + 2.0f * step, 0.0f, 0.0f);
        }
        path.points.emplace_back(anchors[i], 0.0f, 0.0f);
    }
    path.CalculateSegInfo();
    return path;
}

TEST(BezierPath3DTest, TwoPointsGiveOneSegmentWithHandlesAtThirtyAndSeventyPercent)
{
    // The length and table are checked below without a call to CalculateSegInfo: this constructor
    // computes them itself.
    const BezierPath3D path(Vector3(0, 0, 0), Vector3(3, 0, 0));
    ASSERT_EQ(path.points.size(), 4u);
    ExpectNear(path.points[1], Vector3(0.9f, 0, 0));
    ExpectNear(path.points[2], Vector3(2.1f, 0, 0));
    // Four stored points with two anchors answer 1, the number of segments.
    EXPECT_EQ(path.NumPoints(), 1);
    EXPECT_NEAR(path.pathLength, 3.0f, 1e-3f);
    ASSERT_EQ(path.segInfo.size(), 2u);
    EXPECT_EQ(path.segInfo[0]->parameter, 0.0f);
    EXPECT_EQ(path.segInfo[1]->parameter, 1.0f);
    // The table has one entry per anchor. The last one starts no segment, so its share of the
    // length is 0.
    EXPECT_EQ(path.segInfo[1]->fractionOfWhole, 0.0f);

    // A copy has its own points and tables.
    BezierPath3D copy(path);
    // The copy's end now lies at 6, yet its length still reads 3 below: writing a point does not
    // recompute anything.
    copy.points[3] = Vector3(6, 0, 0);
    EXPECT_EQ(path.points[3], Vector3(3, 0, 0));
    EXPECT_NEAR(copy.pathLength, 3.0f, 1e-3f);
}

TEST(BezierPath3DTest, ParametersRunInProportionToLengthBetweenSegments)
{
    // The segments are 1 and 3 long out of 4, which puts the middle anchor at parameter 1 / 4 =
    // 0.25.
    const BezierPath3D path = StraightPath({0.0f, 1.0f, 4.0f});
    ASSERT_EQ(path.segInfo.size(), 3u);
    EXPECT_NEAR(path.segInfo[0]->parameter, 0.0f, c_tolerance);
    EXPECT_NEAR(path.segInfo[1]->parameter, 0.25f, c_tolerance);
    EXPECT_NEAR(path.segInfo[2]->parameter, 1.0f, c_tolerance);

    struct Case
    {
        float t;
        int32_t segIndex;
        float segT;
    };
    // 0.625 lies in segment 1 at (0.625 - 0.25) / 0.75 = 0.5. A parameter right on an inner anchor
    // belongs to the segment that starts there, and values outside 0 to 1 are clamped. At the end
    // the index is 2, the last anchor, with a segment parameter of 1.
    for (const Case& c : {Case{-1.0f, 0, 0.0f}, Case{0.0f, 0, 0.0f}, Case{0.25f, 1, 0.0f}, Case{0.625f, 1, 0.5f},
                          Case{1.0f, 2, 1.0f}, Case{2.0f, 2, 1.0f}})
    {
        SCOPED_TRACE(c.t);
        // No case expects -9, so an output that is left unwritten fails the checks.
        float segT = -9.0f;
        int32_t segIndex = -9;
        path.GetPointParameters(c.t, segT, segIndex);
        EXPECT_EQ(segIndex, c.segIndex);
        EXPECT_NEAR(segT, c.segT, c_tolerance);
    }
    ExpectNear(path.GetPoint(2.0f), Vector3(4, 0, 0));
    ExpectNear(path.GetPoint(-1.0f), Vector3(0, 0, 0));
    Vector3 point;
    Vector3 tangent;
    path.GetPointAndTangent(0.625f, point, tangent);
    ExpectNear(point, Vector3(2.5f, 0, 0));
    // The segment is 3 long, so its raw derivative would be 3; the 3D path scales the tangent to
    // unit length.
    ExpectNear(tangent, Vector3(1, 0, 0));
    // At the end the tangent comes from the last handle.
    path.GetPointAndTangent(1.0f, point, tangent);
    ExpectNear(tangent, Vector3(1, 0, 0));
}

TEST(BezierPath3DTest, CoincidentAndShortPathsHoldNoNaNAndAnswerTheLastAnchor)
{
    BezierPath3D path;
    // Two segments without length make the total 0, and sharing parameters out by dividing by it
    // would fill the table with NaN.
    path.points.assign(7, Vector3(2, 2, 2));
    path.CalculateSegInfo();
    EXPECT_EQ(path.pathLength, 0.0f);
    for (const auto& entry : path.segInfo)
    {
        EXPECT_FALSE(std::isnan(entry->parameter));
        EXPECT_FALSE(std::isnan(entry->fractionOfWhole));
    }
    float segT = 0.0f;
    int32_t segIndex = 0;
    path.GetPointParameters(0.5f, segT, segIndex);
    // With no length to measure along, the middle parameter answers the last anchor, index 2 of
    // the three, instead of a place inside a segment.
    EXPECT_EQ(segIndex, 2);
    EXPECT_EQ(segT, 1.0f);
    ExpectNear(path.GetPoint(0.5f), Vector3(2, 2, 2));
    Vector3 point;
    Vector3 tangent;
    path.GetPointAndTangent(0.5f, point, tangent);
    // Coincident points give no direction, so the tangent is the zero vector and callers must
    // expect that before they turn something along it.
    EXPECT_EQ(tangent, Vector3::zero);

    // Ragged and tiny point lists read nothing past their end.
    for (size_t count : {0u, 1u, 2u, 3u, 5u})
    {
        SCOPED_TRACE(count);
        BezierPath3D shortPath;
        for (size_t i = 0; i < count; ++i)
            shortPath.points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        shortPath.CalculateSegInfo();
        shortPath.GetPointAndTangent(0.5f, point, tangent);
        EXPECT_FALSE(std::isnan(point.x));
        shortPath.FixControlPoints(0);
        shortPath.FixControlPoints(3);
        shortPath.DeletePoint(0);
        shortPath.GetTangentDirectionAtPoint(0);
        int32_t curve = 0;
        float param = 0.0f;
        float dist = 0.0f;
        shortPath.ClosestPoint(Vector3(1, 1, 1), curve, param, dist);
    }
}

TEST(BezierPath3DTest, FixControlPointsSmoothsAnAnchorFromItsNeighbours)
{
    BezierPath3D path = StraightPath({0.0f, 1.0f, 2.0f});
    // The handles go from a third of a segment to 0.4 on either side of the anchor at 1, a fifth
    // of the distance 2 between its neighbours. An end anchor has one neighbour, 1 away, so its
    // single handle lands 0.2 from it.
    path.FixControlPoints(3);
    ExpectNear(path.points[2], Vector3(0.6f, 0, 0));
    ExpectNear(path.points[4], Vector3(1.4f, 0, 0));
    path.FixControlPoints(0);
    ExpectNear(path.points[1], Vector3(0.2f, 0, 0));
    path.FixControlPoints(6);
    ExpectNear(path.points[5], Vector3(1.8f, 0, 0));
    // Not an anchor: nothing.
    path.FixControlPoints(4);
    ExpectNear(path.points[4], Vector3(1.4f, 0, 0));
}

TEST(BezierPath3DTest, EditingAddsAndDeletesAnchorsAndKeepsTheTablesCurrent)
{
    BezierPath3D path = StraightPath({0.0f, 3.0f, 6.0f, 9.0f});
    ASSERT_EQ(path.points.size(), 10u);

    path.DeletePoint(4);  // a handle: nothing
    EXPECT_EQ(path.points.size(), 10u);
    path.DeletePoint(12);  // outside: nothing
    EXPECT_EQ(path.points.size(), 10u);

    // An anchor takes two handles with it, so 10 points become 7 and the anchor at 6 slides from
    // index 6 to 3. The remaining anchors still span 0 to 9.
    path.DeletePoint(3);
    ASSERT_EQ(path.points.size(), 7u);
    EXPECT_EQ(path.points[3], Vector3(6, 0, 0));
    EXPECT_NEAR(path.pathLength, 9.0f, 1e-2f);

    // Near the end of the last segment: a new last anchor.
    path.AddPoint(Vector3(9.01f, 0, 0));
    ASSERT_EQ(path.points.size(), 10u);
    EXPECT_EQ(path.points.back(), Vector3(9.01f, 0, 0));
    // Near the start: a new first anchor.
    path.AddPoint(Vector3(-0.01f, 0, 0));
    ASSERT_EQ(path.points.size(), 13u);
    EXPECT_EQ(path.points.front(), Vector3(-0.01f, 0, 0));
    // Elsewhere: inserted into the closest segment, after its start anchor.
    path.AddPoint(Vector3(7.5f, 0.5f, 0));
    ASSERT_EQ(path.points.size(), 16u);
    EXPECT_EQ(path.points[9], Vector3(7.5f, 0.5f, 0));
    EXPECT_EQ(path.points[12], Vector3(9, 0, 0));
    EXPECT_EQ(path.segInfo.size(), 6u);

    // Deleting down to a lone anchor skips the fix-up that lacks a neighbour.
    BezierPath3D two(Vector3(0, 0, 0), Vector3(3, 0, 0));
    two.DeletePoint(0);
    ASSERT_EQ(two.points.size(), 1u);
    EXPECT_EQ(two.points[0], Vector3(3, 0, 0));
    // A lone anchor cannot be deleted, so editing never empties this path.
    two.DeletePoint(0);
    EXPECT_EQ(two.points.size(), 1u);
}

TEST(BezierPath3DTest, ClosestPointPrefersTheEarlierSampleOnATie)
{
    const BezierPath3D path = StraightPath({0.0f, 1.0f, 2.0f});
    int32_t curve = -1;
    float param = -1.0f;
    float dist = -1.0f;
    // Segment 0's last sample lands just short of anchor 3, as near as the start of segment 3: the
    // earlier sample is kept, which is what lets AddPoint see "the end of the last segment".
    path.ClosestPoint(Vector3(1, 1, 0), curve, param, dist);
    EXPECT_EQ(curve, 0);
    EXPECT_GT(param, 0.99f);
    EXPECT_NEAR(dist, 1.0f, c_tolerance);
    path.ClosestPoint(Vector3(-1, 0, 0), curve, param, dist);
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(param, 0.0f);
}

TEST(BezierPath2DTest, QueriesWorkInThePlaneWithRawTangents)
{
    DataEditor::BezierPath2D path;
    path.points = {Vector2(0, 0), Vector2(1, 0), Vector2(2, 0), Vector2(3, 0)};
    path.CalculateSegInfo();
    EXPECT_NEAR(path.pathLength, 3.0f, 1e-3f);
    Vector2 point;
    Vector2 tangent;
    // The 2D tangent is the raw derivative, 3 for this span of 3, but at the very end it is the
    // last handle's step, 3 - 2 = 1. Its length therefore jumps, and a caller that wants a
    // direction has to normalise it.
    path.GetPointAndTangent(0.5f, point, tangent);
    EXPECT_NEAR(point.x, 1.5f, c_tolerance);
    EXPECT_NEAR(tangent.x, 3.0f, c_tolerance);  // not scaled to unit length
    path.GetPointAndTangent(1.0f, point, tangent);
    EXPECT_NEAR(tangent.x, 1.0f, c_tolerance);  // last point minus the one before
    int32_t curve = 0;
    float param = 0.0f;
    float dist = 0.0f;
    path.ClosestPoint(Vector2(2, 1), curve, param, dist);
    // The nearest place is picked from samples along the curve, hence the wider tolerance around 2
    // / 3.
    EXPECT_NEAR(param, 2.0f / 3.0f, 0.01f);
    EXPECT_NEAR(dist, 1.0f, 1e-3f);
}

TEST(Path3DTest, WorldSpaceTurnsPointAndDirectionAndMovesOnlyThePoint)
{
    DataEditor::Path3D path;
    path.bezier = std::make_unique<BezierPath3D>(Vector3(0, 0, 0), Vector3(3, 0, 0));
    // A quarter turn about y takes +x to -z, so the end at (3, 0, 0) turns to (0, 0, -3) and then
    // moves to (5, 0, -3).
    path.SetLocalRotation(QuorvEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    path.SetLocalPosition(Vector3(5, 0, 0));
    Vector3 position;
    Vector3 direction;
    path.GetPointPosWorldSpace(1.0f, position, direction);
    ExpectNear(position, Vector3(5, 0, -3));
    ExpectNear(direction, Vector3(0, 0, -1));

    // Adding an anchor replaces the curve with a grown copy and announces it.
    const BezierPath3D* before = path.bezier.get();
    // The old curve is replaced, so a pointer or reference into it must be fetched again after
    // this call; here the old address is compared and never read.
    path.AddLastPoint(Vector3(6, 0, 0));
    ASSERT_NE(path.bezier, nullptr);
    EXPECT_NE(path.bezier.get(), before);
    ASSERT_EQ(path.bezier->points.size(), 7u);
    EXPECT_EQ(path.bezier->points[6], Vector3(6, 0, 0));
    EXPECT_NEAR(path.bezier->pathLength, 6.0f, 1e-2f);
}

}  // namespace
