#pragma once

#include "storydata/BezierPath.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace DataEditor {

// A Bezier path in space: anchors and their handles, three points per segment.
class BezierPath3D : public BezierPath
{
    QUORV_TYPE(BezierPath3D, BezierPath)

public:
    std::vector<QuorvEngine::Vector3> points;
};

}  // namespace DataEditor
