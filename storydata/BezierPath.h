#pragma once

#include "engine/reflect/Reflected.h"
#include "storydata/BezierSegInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace DataEditor {

// A Bezier path's length tables, shared by the path kinds: one entry per segment and a closing entry,
// so that a parameter from 0 to 1 runs in proportion to length along the whole path.
class BezierPath : public QuorvEngine::Reflected
{
    QUORV_TYPE(BezierPath, QuorvEngine::Reflected)

public:
    // The sampling step of the length tables: 64 chords per segment.
    static constexpr float c_tStep = 0.015625f;

    BezierPath();
    ~BezierPath() override;
    BezierPath(const BezierPath&) = delete;
    BezierPath& operator=(const BezierPath&) = delete;

    virtual void CalculateSegInfo() = 0;
    // The number of segments.
    virtual int32_t NumPoints() const = 0;

    // The segment a path parameter falls in and the parameter inside it. At or below 0 the start of the
    // first segment; at or past the end (and on a path of no length) the closing entry, which addresses
    // the last anchor.
    void GetPointParameters(float t, float& segT, int32_t& segIndex) const;

    float pathLength = 0.0f;
    std::vector<std::unique_ptr<BezierSegInfo>> segInfo;

    // Table building for the path kinds: start empty, add each segment's length, then close.
    void BeginSegInfo(int32_t segments);
    void AddSegment(float segLength);
    void EndSegInfo();
};

}  // namespace DataEditor
