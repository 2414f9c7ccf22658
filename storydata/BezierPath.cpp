/*
 * Builds a path's length tables and uses them to turn a path parameter into a segment and a
 * position inside it. Building runs in a fixed order: BeginSegInfo, one AddSegment per segment,
 * then EndSegInfo, since the fractions need the final length.
 */
#include "storydata/BezierPath.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(BezierPath, "DataEditor.BezierPath", QuorvEngine::Reflected)
{
    type.Abstract();
    type.Field("pathLength", &BezierPath::pathLength);
    type.Field("segInfo", &BezierPath::segInfo);
}

BezierPath::BezierPath() = default;
BezierPath::~BezierPath() = default;

void BezierPath::GetPointParameters(float t, float& segT, int32_t& segIndex) const
{
    segT = 0.0f;
    segIndex = 0;
    if (t <= 0.0f)
        return;
    const int32_t closing = static_cast<int32_t>(segInfo.size()) - 1;
    // Segments of length 3 and 1 give parameters 0, 0.75 and 1, so t = 0.9 falls in segment 1 at
    // (0.9 - 0.75) / 0.25 = 0.6. A segment of no length shares its parameter with the next entry,
    // so it is never picked and never divides by zero.
    for (int32_t k = 0; k < closing; ++k)
    {
        const BezierSegInfo& entry = *segInfo[k];
        if (entry.parameter <= t && t < segInfo[k + 1]->parameter)
        {
            segIndex = k;
            segT = (t - entry.parameter) / entry.fractionOfWhole;
            return;
        }
    }
    segT = 1.0f;
    segIndex = closing > 0 ? closing : 0;
}

void BezierPath::BeginSegInfo(int32_t segments)
{
    segInfo.clear();
    segInfo.reserve(static_cast<size_t>(segments) + 1);
    pathLength = 0.0f;
}

void BezierPath::AddSegment(float segLength)
{
    auto entry = std::make_unique<BezierSegInfo>();
    entry->segLength = segLength;
    entry->priorLength = pathLength;
    segInfo.push_back(std::move(entry));
    pathLength += segLength;
}

void BezierPath::EndSegInfo()
{
    // The closing entry has no length of its own; on a path with length its parameter is 1, the
    // upper bound of the last segment.
    auto closing = std::make_unique<BezierSegInfo>();
    closing->priorLength = pathLength;
    segInfo.push_back(std::move(closing));
    for (auto& entry : segInfo)
    {
        // A path of no length would divide by zero: every entry then sits at the end, so no segment is
        // ever selected and every query answers the last anchor.
        if (pathLength > 0.0f)
        {
            entry->parameter = entry->priorLength / pathLength;
            entry->fractionOfWhole = entry->segLength / pathLength;
        }
        else
        {
            entry->parameter = 1.0f;
            entry->fractionOfWhole = 0.0f;
        }
    }
}

}  // namespace DataEditor
