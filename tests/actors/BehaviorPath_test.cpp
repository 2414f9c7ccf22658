/*
 * Checks the Bezier path that actors follow: its parameters by length, its editing, its
 * registration by name and its drawing. Points are stored as anchors with two controls between
 * each pair, so anchors sit at every third index. CalculateSegInfo turns them into lengths and
 * start parameters, from which GetPoint finds the segment and the place in it. Most tests use
 * straight paths along x, where the expected values can be worked out by hand.
 */
#include "actors/BehaviorPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "tests/support/CaptureOutput.h"

using QuorvEngine::Vector3;

namespace {

class BehaviorPathTest : public ::testing::Test
{
protected:
    BehaviorPath* Path(const char* name)
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create(name);
        // The path registers under its name when it is enabled, so the node stays inactive until
        // the name is set.
        node->SetActive(false);
        auto* path = node->AddComponent<BehaviorPath>();
        path->m_pathName = name;
        node->SetActive(true);
        return path;
    }

    // Straight segments along x; the controls a third of the way in from each anchor, so the Bezier
    // parameter runs evenly.
    static std::vector<Vector3> Straight(std::initializer_list<float> anchors)
    {
        std::vector<Vector3> points;
        float previous = 0;
        bool first = true;
        for (float x : anchors)
        {
            // Each anchor after the first adds three points, so n anchors give 3n - 2. Anchors 0,
            // 3, 4 become 0, 1, 2, 3, 3.33, 3.67, 4.
            if (!first)
            {
                points.emplace_back(previous + (x - previous) / 3, 0, 0);
                points.emplace_back(previous + 2 * (x - previous) / 3, 0, 0);
            }
            points.emplace_back(x, 0, 0);
            previous = x;
            first = false;
        }
        return points;
    }

    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }

    // Each test gets its own engine, made before the test body runs and destroyed after it.
    QuorvEngine::Engine engine;
};

}  // namespace

TEST_F(BehaviorPathTest, DefaultPathIsOneLongAndClampsAtItsEnds)
{
    BehaviorPath* path = Path("Default");
    path->Initialize();
    EXPECT_TRUE(path->m_initialized);
    EXPECT_NEAR(path->pathLength, 1.0f, 1e-4f);
    EXPECT_EQ(path->NumPoints(), 1);
    // The default path runs from -0.5 to 0.5 along x, so its middle is the origin. Parameters
    // outside 0 to 1 stop at the ends and do not run on along the line.
    ExpectNear(path->GetPoint(0.5f), Vector3(0, 0, 0), "middle");
    for (float t : {1.0f, 1.5f, 40.0f})
        ExpectNear(path->GetPoint(t), Vector3(0.5f, 0, 0), "at or past the end");
    for (float t : {0.0f, -0.1f, -7.0f})
        ExpectNear(path->GetPoint(t), Vector3(-0.5f, 0, 0), "at or before the start");
    Vector3 tangent;
    path->GetPointAndTangent(0.25f, tangent);
    ExpectNear(tangent, Vector3(1, 0, 0), "tangent");
}

TEST_F(BehaviorPathTest, ParameterFollowsLengthAcrossSegments)
{
    BehaviorPath* path = Path("Two");
    path->m_points = Straight({0, 3, 4});
    path->CalculateSegInfo();
    ASSERT_EQ(path->m_segInfo.size(), 3u) << "two segments and the closing entry";
    EXPECT_NEAR(path->m_segInfo[0].parameter, 0.0f, 1e-5f);
    // The parameter is the share of the length before the segment: 3 of 4 units gives 0.75. The
    // closing entry at 1 has no length of its own, so its fraction is 0.
    EXPECT_NEAR(path->m_segInfo[1].parameter, 0.75f, 1e-5f);
    EXPECT_NEAR(path->m_segInfo[2].parameter, 1.0f, 1e-5f);
    EXPECT_EQ(path->m_segInfo[2].fractionOfWhole, 0.0f);

    int32_t segment = -1;
    float local = -1;
    path->GetPointParameters(0.75f, segment, local);
    EXPECT_EQ(segment, 1);
    EXPECT_NEAR(local, 0.0f, 1e-4f);
    path->GetPointParameters(0.9f, segment, local);
    EXPECT_EQ(segment, 1);
    // 0.9 lies 0.15 past the start of the second segment, which spans 0.25, so the local value is
    // 0.15 / 0.25 = 0.6.
    EXPECT_NEAR(local, 0.6f, 1e-4f);
    path->GetPointParameters(1.0f, segment, local);
    // At exactly 1 the index is that of the closing entry, one past the last real segment, so code
    // that uses it to pick points must treat this case separately.
    EXPECT_EQ(segment, 2);
    EXPECT_EQ(local, 1.0f);
    ExpectNear(path->GetPoint(0.5f), Vector3(2, 0, 0), "half the length in");

    EXPECT_EQ(path->NumPoints(), 2) << "seven points";
    path->m_points.push_back(Vector3(9, 9, 9));
    path->m_points.push_back(Vector3(9, 9, 9));
    // NumPoints counts whole segments, not points: (7 - 1) / 3 and (9 - 1) / 3 both give 2 in
    // whole numbers.
    EXPECT_EQ(path->NumPoints(), 2) << "short of ten points, still two segments";
}

TEST_F(BehaviorPathTest, CoincidentPointsAnswerTheFirstAnchorWithoutNaN)
{
    BehaviorPath* path = Path("Dot");
    // Four equal points make one segment of length 0. Dividing by that length would give NaN,
    // which would then spread into every position taken from the path.
    path->m_points.assign(4, Vector3(1, 2, 3));
    path->CalculateSegInfo();
    EXPECT_EQ(path->pathLength, 0.0f);
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
    {
        Vector3 tangent;
        const Vector3 point = path->GetPointAndTangent(t, tangent);
        ExpectNear(point, Vector3(1, 2, 3), "a point of a path without length");
        EXPECT_FALSE(std::isnan(tangent.x));
    }
    for (const BehaviorPath::BehaviorPathSegInfo& info : path->m_segInfo)
        EXPECT_FALSE(std::isnan(info.parameter) || std::isnan(info.fractionOfWhole));
}

TEST_F(BehaviorPathTest, EditingKeepsAnchorsAndControlsInStep)
{
    BehaviorPath* path = Path("Edit");
    path->m_points = Straight({0, 3, 6});
    const std::vector<Vector3> before = path->m_points;
    // Of the seven points, 1 and 5 are controls. The others are multiples of three like an
    // anchor's index, but lie before or after the list.
    for (int32_t index : {1, 5, -3, 9, 12})
        path->DeletePoint(index);
    EXPECT_EQ(path->m_points, before) << "only anchors inside the list are deleted";

    path->DeletePoint(3);
    ASSERT_EQ(path->m_points.size(), 4u);
    ExpectNear(path->m_points[3], Vector3(6, 0, 0), "the last anchor stays");
    // An anchor goes together with two controls, 7 points to 4, and the controls left are placed
    // anew: a fifth of the 6 units from each end gives 1.2 and 4.8.
    ExpectNear(path->m_points[1], Vector3(1.2f, 0, 0), "controls placed a fifth of the way in");
    ExpectNear(path->m_points[2], Vector3(4.8f, 0, 0), "controls placed a fifth of the way in");

    // AddPoint picks the place from the position: 10 lies past the end at 6 and is appended, 3
    // falls between 0 and 6 and is inserted, -2 lies before the start and is prepended. Each adds
    // three points.
    path->AddPoint(Vector3(10, 0, 0));
    ASSERT_EQ(path->m_points.size(), 7u);
    ExpectNear(path->m_points[6], Vector3(10, 0, 0), "appended past the end");
    path->AddPoint(Vector3(3, 0, 0));
    ASSERT_EQ(path->m_points.size(), 10u);
    ExpectNear(path->m_points[3], Vector3(3, 0, 0), "inserted into the first segment");
    // An interior anchor on a straight line gets controls 0.2 of its neighbours' span along the line.
    ExpectNear(path->m_points[2], Vector3(3 - 0.2f * 6, 0, 0), "control before");
    ExpectNear(path->m_points[4], Vector3(3 + 0.2f * 6, 0, 0), "control after");
    path->AddPoint(Vector3(-2, 0, 0));
    ExpectNear(path->m_points[0], Vector3(-2, 0, 0), "prepended before the start");
    EXPECT_EQ(path->NumPoints(), 4);

    // Deleting down to one anchor leaves no segment and nothing out of range.
    while (path->m_points.size() > 1)
        path->DeletePoint(0);
    EXPECT_EQ(path->NumPoints(), 0);
    ExpectNear(path->GetPoint(0.5f), Vector3(10, 0, 0), "the one point left");
}

TEST_F(BehaviorPathTest, FirstPathOfANameIsRegisteredAndDisablingEitherRemovesIt)
{
    BrimorTest::CaptureOutput output;
    BehaviorPath* first = Path("Lane");
    first->DefaultPoints();
    BehaviorPath* second = Path("Lane");
    // A second path of the same name does not replace the first while both are enabled.
    EXPECT_EQ(BehaviorPath::Find("Lane"), first);
    EXPECT_EQ(BehaviorPath::GetPathNodes("Lane"), &first->m_points);

    second->SetEnabled(false);
    EXPECT_EQ(BehaviorPath::Find("Lane"), nullptr) << "the second takes the first's entry away";
    EXPECT_EQ(BehaviorPath::GetPathNodes("Lane"), nullptr);
    EXPECT_TRUE(output.HasMsg("GetPathNodes: no path with the name \"Lane\" exists")) << output.Dump();

    // Registration happens on enabling, so the first path, still enabled but no longer listed, has
    // to be switched off and on to be found again.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(BehaviorPath::Find("Lane"), first);
    QuorvEngine::DestroyImmediate(first->entity());
    EXPECT_EQ(BehaviorPath::Find("Lane"), nullptr);
}

// A selected path draws 20 pieces a segment from its start to its end, in its own colour, as the main
// camera sees them; with drawing off, or without points, nothing.
TEST_F(BehaviorPathTest, DrawingTheSelectedPathRecordsItsPiecesInItsColour)
{
    QuorvEngine::Entity* view = QuorvEngine::Entity::Create("View");
    // The camera stands away from the origin, so view and world positions differ and a line
    // recorded in world space would fail.
    view->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = view->AddComponent<QuorvEngine::Camera>();
    BrimorMainCamera::SetMain(camera);
    BehaviorPath* path = Path("Drawn");
    path->m_points = Straight({0, 3, 4});
    path->m_pathColor = QuorvEngine::Color(1, 0.5f, 0, 1);
    QuorvEngine::GL::Reset();
    path->DrawSelected();
    const std::vector<QuorvEngine::GL::Line>& lines = QuorvEngine::GL::recordedLines();
    // Two segments of 20 pieces each. The first is three quarters of the length and gets 30 of the
    // 40, so it ends with piece 29.
    ASSERT_EQ(lines.size(), 40u);
    const QuorvEngine::Matrix4x4 toView = camera->worldToCameraMatrix();
    ExpectNear(lines.front().start, toView.MultiplyPoint3x4(Vector3(0, 0, 0)), "start");
    ExpectNear(lines.back().end, toView.MultiplyPoint3x4(Vector3(4, 0, 0)), "end");
    // The pieces follow the length: three quarters of them lie on the first segment.
    ExpectNear(lines[29].end, toView.MultiplyPoint3x4(Vector3(3, 0, 0)), "first segment's end");
    for (const QuorvEngine::GL::Line& line : lines)
        EXPECT_EQ(line.color, path->m_pathColor);

    path->m_drawPath = false;
    // Recorded lines stay until a reset, so the earlier drawing is cleared first, or the list
    // would not be empty.
    QuorvEngine::GL::Reset();
    path->DrawSelected();
    EXPECT_TRUE(QuorvEngine::GL::recordedLines().empty());
    path->m_drawPath = true;
    path->m_points.clear();
    path->DrawSelected();
    EXPECT_TRUE(QuorvEngine::GL::recordedLines().empty());
    // The main camera is set statically and would outlast this test, while the camera itself goes
    // with the fixture's engine.
    BrimorMainCamera::SetMain(nullptr);
}
