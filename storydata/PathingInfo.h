#pragma once

#include <cstdint>

namespace DataEditor {

// Where a follower stands on a path: segment, parameter in it, whether the end is reached, and the
// path parameter and distance. Nothing fills it yet.
struct PathingInfo
{
    int32_t m_currentSegmentIndex = 0;
    float m_segmentT = 0.0f;
    bool m_endReached = false;
    float m_pathVal = 0.0f;
    float m_pathDist = 0.0f;
};

}  // namespace DataEditor
