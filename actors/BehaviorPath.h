#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeInfo.h"

// A named chain of cubic Bezier segments sharing their end anchors, along which a path behaviour walks
// an ambient character. Each segment is measured with 64 chords, so one parameter from 0 to 1 runs over
// the whole path in proportion to length from segment to segment (and by the Bezier parameter inside
// one). Points are anchor, control, control, anchor, ... in world coordinates.
class BehaviorPath : public QuorvEngine::Component
{
    QUORV_TYPE(BehaviorPath, QuorvEngine::Component)

public:
    struct BehaviorPathSegInfo
    {
        float segLength = 0.0f;
        float priorLength = 0.0f;
        // Where the segment starts on the 0..1 scale, and its share of the whole.
        float parameter = 0.0f;
        float fractionOfWhole = 0.0f;
    };

    static constexpr float c_tStep = 1.0f / 64.0f;

    // The number of segments.
    int32_t NumPoints() const { return (static_cast<int32_t>(m_points.size()) - 1) / 3; }

    // Rebuilds the segment table and the length; a closing entry follows the segments.
    void CalculateSegInfo();
    QuorvEngine::Vector3 GetPoint(float t) const;
    QuorvEngine::Vector3 GetPointAndTangent(float t, QuorvEngine::Vector3& tangent) const;
    // At or below 0 the start; at or above 1 the closing entry with local 1, which is the last anchor.
    void GetPointParameters(float t, int32_t& segment, float& local) const;
    QuorvEngine::Vector3 CalculateBezierPoint(int32_t anchorIndex, float t) const;
    QuorvEngine::Vector3 CalculateBezierTangent(int32_t anchorIndex, float t) const;
    QuorvEngine::Vector3 GetTangentDirectionAtPoint(int32_t pointIndex) const;

    // The points of the path registered under the name, or none (with a message).
    static const std::vector<QuorvEngine::Vector3>* GetPathNodes(std::string_view name);
    static BehaviorPath* Find(std::string_view name);

    // Editing, for the authoring tools.
    void Initialize();
    void DefaultPoints();
    void AddPoint(QuorvEngine::Vector3 point);
    // The segment start, local parameter and distance (in x and y) of the sample nearest the point.
    void ClosestPoint(QuorvEngine::Vector3 point, int32_t& segmentStart, float& t, float& distance) const;
    void AddFirstPoint(QuorvEngine::Vector3 point);
    void AddLastPoint(QuorvEngine::Vector3 point);
    void InsertPoint(int32_t anchorIndex, QuorvEngine::Vector3 point);
    void DeletePoint(int32_t anchorIndex);
    void FixControlPoints(int32_t pointIndex, bool handleLoop);

    // The authoring view's drawing of a selected path (with m_drawPath on): 20 straight pieces a
    // segment between samples of GetPoint, in m_pathColor, into the immediate-drawing record as the
    // main camera sees them. Nothing without points or a main camera.
    static constexpr int32_t c_drawPiecesPerSegment = 20;
    void DrawSelected();

    static inline std::unordered_map<std::string, BehaviorPath*, QuorvEngine::NameHash, std::equal_to<>> s_paths;

    std::vector<BehaviorPathSegInfo> m_segInfo;
    std::vector<QuorvEngine::Vector3> m_points;
    float pathLength = 0.0f;
    std::string m_pathName;
    std::string m_pathNameOriginal;
    bool m_drawPath = true;
    QuorvEngine::Color m_pathColor{0.0f, 1.0f, 1.0f, 1.0f};
    bool m_initialized = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int32_t PointCount() const { return static_cast<int32_t>(m_points.size()); }
};
