/*
 * Keeps a path of joined cubic Bezier segments and answers positions and directions along it by
 * fraction of its length. The points form a list of 3n + 1, with anchors at multiples of 3 and two
 * control points between neighbours. CalculateSegInfo measures the segments, and
 * GetPointParameters uses those measurements to turn a fraction into a segment and a local
 * parameter. Edits to the points must therefore be followed by a new measurement. Enabled paths
 * are also listed by name in the shared s_paths.
 */
#include "actors/BehaviorPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "foundation/output/Output.h"

using QuorvEngine::Vector3;

namespace {

// Unit length, or zero for a vector too short to have a direction.
Vector3 Direction(Vector3 v)
{
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector3();
}

}  // namespace

void BehaviorPath::CalculateSegInfo()
{
    m_segInfo.clear();
    pathLength = 0.0f;
    // Only whole segments are measured: a list that is not 3n + 1 long leaves its tail out.
    for (int32_t i = 0; i + 3 < PointCount(); i += 3)
    {
        float length = 0.0f;
        Vector3 previous = m_points[i];
        for (float u = c_tStep; u < 1.0f; u += c_tStep)
        {
            const Vector3 sample = CalculateBezierPoint(i, u);
            length += Vector3::Distance(previous, sample);
            previous = sample;
        }
        // The loop stops short of 1, so the last chord runs to the end anchor itself and closes
        // the segment whatever the rounding of u. The sum of chords approximates the curve's
        // length.
        length += Vector3::Distance(previous, m_points[i + 3]);
        m_segInfo.push_back({length, pathLength, 0.0f, 0.0f});
        pathLength += length;
    }
    // A closing entry past the last segment. Its parameter becomes 1, the upper bound that the
    // range test in GetPointParameters needs for the last segment.
    m_segInfo.push_back({0.0f, pathLength, 0.0f, 0.0f});
    // A path of coincident points has no scale to divide by; every parameter then answers its start.
    if (pathLength <= 0.0f)
        return;
    for (BehaviorPathSegInfo& info : m_segInfo)
    {
        info.parameter = info.priorLength / pathLength;
        info.fractionOfWhole = info.segLength / pathLength;
    }
}

void BehaviorPath::GetPointParameters(float t, int32_t& segment, float& local) const
{
    segment = 0;
    local = 0.0f;
    if (t <= 0.0f || pathLength <= 0.0f || m_segInfo.empty())
        return;
    const int32_t closing = static_cast<int32_t>(m_segInfo.size()) - 1;
    for (int32_t k = 0; k < closing; ++k)
    {
        // A segment of zero length has an empty range and cannot match, so the division below does
        // not meet a zero fraction.
        if (m_segInfo[k].parameter <= t && t < m_segInfo[k + 1].parameter)
        {
            segment = k;
            local = (t - m_segInfo[k].parameter) / m_segInfo[k].fractionOfWhole;
            return;
        }
    }
    // From t = 1 on, the closing entry is returned. Its index times 3 is the last anchor of a
    // whole path, which the Bezier methods handle as an end point.
    segment = closing;
    local = 1.0f;
}

Vector3 BehaviorPath::GetPoint(float t) const
{
    int32_t segment = 0;
    float local = 0.0f;
    GetPointParameters(t, segment, local);
    return CalculateBezierPoint(3 * segment, local);
}

Vector3 BehaviorPath::GetPointAndTangent(float t, Vector3& tangent) const
{
    int32_t segment = 0;
    float local = 0.0f;
    GetPointParameters(t, segment, local);
    tangent = CalculateBezierTangent(3 * segment, local);
    return CalculateBezierPoint(3 * segment, local);
}

Vector3 BehaviorPath::CalculateBezierPoint(int32_t i, float u) const
{
    if (m_points.empty() || i < 0)
        return Vector3();
    // No full segment starts here, as at the end of the path: the answer is the point itself, with
    // the index clamped to the list.
    if (i + 3 >= PointCount())
        return m_points[std::min(i, PointCount() - 1)];
    const float v = 1.0f - u;
    return m_points[i] * (v * v * v) + m_points[i + 1] * (3.0f * v * v * u) + m_points[i + 2] * (3.0f * v * u * u) +
           m_points[i + 3] * (u * u * u);
}

Vector3 BehaviorPath::CalculateBezierTangent(int32_t i, float u) const
{
    if (PointCount() < 2 || i < 0)
        return Vector3();
    if (i + 3 >= PointCount())
    {
        const int32_t last = std::min(i, PointCount() - 1);
        return Direction(m_points[last] - m_points[last - 1]);
    }
    const float v = 1.0f - u;
    // The derivative of the cubic, scaled to unit length. It is zero where the curve has no
    // direction, such as when all four points coincide.
    return Direction((m_points[i + 1] - m_points[i]) * (3.0f * v * v) + (m_points[i + 2] - m_points[i + 1]) * (6.0f * v * u) +
                     (m_points[i + 3] - m_points[i + 2]) * (3.0f * u * u));
}

// The straight direction from the preceding entry in the list, be it an anchor or a control point.
// The first point has no predecessor and gives zero.
Vector3 BehaviorPath::GetTangentDirectionAtPoint(int32_t pointIndex) const
{
    if (pointIndex <= 0 || pointIndex >= PointCount())
        return Vector3();
    return Direction(m_points[pointIndex] - m_points[pointIndex - 1]);
}

BehaviorPath* BehaviorPath::Find(std::string_view name)
{
    auto found = s_paths.find(name);
    return found != s_paths.end() ? found->second : nullptr;
}

const std::vector<Vector3>* BehaviorPath::GetPathNodes(std::string_view name)
{
    if (BehaviorPath* path = Find(name))
        return &path->m_points;
    CommonTools::Output::Msg("GetPathNodes: no path with the name \"" + std::string(name) + "\" exists");
    return nullptr;
}

// A later path of the same name is not entered, so Find goes on answering the first.
void BehaviorPath::OnEnable()
{
    // The first path of a name keeps it.
    s_paths.try_emplace(m_pathName, this);
}

void BehaviorPath::OnDisable()
{
    // By name, as authored: a second path of a taken name takes the first's entry away with it.
    s_paths.erase(m_pathName);
}

void BehaviorPath::OnDestroy()
{
    s_paths.erase(m_pathName);
}

void BehaviorPath::Initialize()
{
    m_initialized = true;
    if (NumPoints() < 1)
        DefaultPoints();
}

void BehaviorPath::DefaultPoints()
{
    // One straight segment of length 1 along x, centred on the origin.
    m_points = {Vector3(-0.5f, 0, 0), Vector3(-0.2f, 0, 0), Vector3(0.2f, 0, 0), Vector3(0.5f, 0, 0)};
    CalculateSegInfo();
}

void BehaviorPath::ClosestPoint(Vector3 point, int32_t& segmentStart, float& t, float& distance) const
{
    segmentStart = 0;
    t = 0.0f;
    distance = m_points.empty() ? std::numeric_limits<float>::infinity() : Vector3::Distance(point, m_points[0]);
    for (int32_t i = 0; i < PointCount() - 3; i += 3)
    {
        // Stepped by adding, as authored paths were edited with: the last sample falls just short of 1.
        for (float u = 0.0f; u < 1.0f; u += 0.01f)
        {
            const Vector3 sample = CalculateBezierPoint(i, u);
            // Samples are compared by x and y alone; z plays no part here.
            const float dx = point.x - sample.x;
            const float dy = point.y - sample.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < distance)
            {
                distance = d;
                segmentStart = i;
                t = u;
            }
        }
    }
}

void BehaviorPath::AddPoint(Vector3 point)
{
    int32_t segmentStart = 0;
    float t = 0.0f;
    float distance = 0.0f;
    ClosestPoint(point, segmentStart, t, distance);
    // The search steps by 0.01, so the first test matches just the sample at the very start, and
    // the second just the last sample of the last segment. With 7 points the segments start at 0
    // and 3, and 7 - 4 = 3 is the last. Any other nearest sample splits its segment.
    if (segmentStart == 0 && t < 0.01f)
        AddFirstPoint(point);
    else if (segmentStart == PointCount() - 4 && t > 0.99f)
        AddLastPoint(point);
    else
        InsertPoint(segmentStart, point);
    CalculateSegInfo();
}

void BehaviorPath::AddFirstPoint(Vector3 point)
{
    // The two empty vectors are placeholders for control points. The old first anchor moves to
    // index 3 and becomes an inner one, so both it and the new end need their control points
    // placed.
    m_points.insert(m_points.begin(), {point, Vector3(), Vector3()});
    FixControlPoints(0, false);
    FixControlPoints(3, false);
}

void BehaviorPath::AddLastPoint(Vector3 point)
{
    m_points.insert(m_points.end(), {Vector3(), Vector3(), point});
    // The new end comes first, then the former last anchor, now three places before it and in need
    // of a control point on its far side.
    FixControlPoints(PointCount() - 1, false);
    FixControlPoints(PointCount() - 4, false);
}

void BehaviorPath::InsertPoint(int32_t anchorIndex, Vector3 point)
{
    // Only anchors are accepted; the index of a control point is ignored.
    if (anchorIndex < 0 || anchorIndex >= PointCount() || anchorIndex % 3 != 0)
        return;
    // The new anchor lands at anchorIndex + 3, and the old segment's two control points now follow
    // it. Inserting after anchor 3 puts the new one at 6. The calls below place the control points
    // around both.
    m_points.insert(m_points.begin() + anchorIndex + 1, {Vector3(), Vector3(), point});
    if (anchorIndex > 3)
        FixControlPoints(anchorIndex - 3, false);
    FixControlPoints(anchorIndex, false);
    if (anchorIndex < PointCount() - 4)
        FixControlPoints(anchorIndex + 3, false);
}

void BehaviorPath::DeletePoint(int32_t anchorIndex)
{
    if (anchorIndex < 0 || anchorIndex >= PointCount() || anchorIndex % 3 != 0)
        return;
    if (anchorIndex == 0)
    {
        // Removes the first anchor with the two control points after it, so the next anchor
        // becomes index 0. Four points leave a single one.
        m_points.erase(m_points.begin(), m_points.begin() + std::min(3, PointCount()));
        FixControlPoints(0, false);
    }
    else if (anchorIndex == PointCount() - 1)
    {
        m_points.erase(m_points.end() - 3, m_points.end());
        FixControlPoints(PointCount() - 1, false);
    }
    else
    {
        // Removes the anchor with the control point on either side, which keeps the 3n + 1 layout.
        // The following anchor slides into anchorIndex, so the two calls below refit both
        // neighbours of the gap.
        m_points.erase(m_points.begin() + anchorIndex - 1, m_points.begin() + anchorIndex + 2);
        FixControlPoints(anchorIndex - 3, false);
        FixControlPoints(anchorIndex, false);
    }
    // Needed even after FixControlPoints, which returns without measuring when fewer than four
    // points remain.
    CalculateSegInfo();
}

// Places the control points next to anchor k from the positions of its neighbouring anchors. An
// end anchor gets one, a fifth of the way to its neighbour; an inner anchor gets two.
void BehaviorPath::FixControlPoints(int32_t k, bool /*handleLoop*/)
{
    // A path left without a segment (its last anchor deleted) has no control points to place.
    const int32_t last = PointCount() - 1;
    if (k < 0 || k > last || last < 3)
        return;
    if (k == 0)
        m_points[1] = m_points[0] + (m_points[3] - m_points[0]) * 0.2f;
    else if (k == last)
        m_points[k - 1] = m_points[k] + (m_points[k - 3] - m_points[k]) * 0.2f;
    else if (k >= 3 && k + 3 <= last)
    {
        const Vector3 a = Direction(m_points[k] - m_points[k - 3]);
        const Vector3 b = Direction(m_points[k] - m_points[k + 3]);
        const Vector3 dir = (b - a) * 0.5f - a;
        const float s = 0.1f * Vector3::Distance(m_points[k + 3], m_points[k - 3]);
        // The two control points lie opposite each other at equal distances, so the curve passes
        // the anchor without a kink. For anchors at 0, 10 and 20 on a line, a is 1, b is -1, dir
        // is -2 and s is 2, which puts the control points at 6 and 14.
        m_points[k - 1] = m_points[k] + dir * s;
        m_points[k + 1] = m_points[k] - dir * s;
    }
    CalculateSegInfo();
}

void BehaviorPath::DrawSelected()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    if (!m_drawPath || m_points.empty() || camera == nullptr)
        return;
    // Measured on first use, since GetPoint answers the start for every t while there are no
    // measurements.
    if (m_segInfo.empty())
        CalculateSegInfo();
    using QuorvEngine::GL;
    const int32_t pieces = c_drawPiecesPerSegment * NumPoints();
    GL::PushMatrix();
    // The points are in world space already.
    GL::SetModelview(camera->worldToCameraMatrix());
    GL::Begin(GL::LINES);
    GL::Color(m_pathColor);
    Vector3 previous = GetPoint(0.0f);
    for (int32_t i = 1; i <= pieces; ++i)
    {
        const Vector3 sample = GetPoint(static_cast<float>(i) / static_cast<float>(pieces));
        // LINES takes vertices in pairs, so each inner sample is sent twice: as the end of one
        // piece and the start of the next.
        GL::Vertex(previous);
        GL::Vertex(sample);
        previous = sample;
    }
    GL::End();
    GL::PopMatrix();
}

QUORV_REGISTER_TYPE(BehaviorPath, "BehaviorPath", QuorvEngine::Component)
{
    type.Field("m_points", &BehaviorPath::m_points);
    type.Field("m_pathName", &BehaviorPath::m_pathName);
    type.Field("m_pathNameOriginal", &BehaviorPath::m_pathNameOriginal);
    type.Field("m_drawPath", &BehaviorPath::m_drawPath);
    type.Field("m_pathColor", &BehaviorPath::m_pathColor);
}
