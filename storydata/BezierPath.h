#pragma once

#include "engine/reflect/Reflected.h"
#include "storydata/BezierSegInfo.h"

#include <memory>
#include <vector>

namespace DataEditor {

// A Bezier path's length tables, shared by the path kinds. The tables are recomputed when a path is
// loaded; that and the path geometry join it with the paths.
class BezierPath : public QuorvEngine::Reflected
{
    QUORV_TYPE(BezierPath, QuorvEngine::Reflected)

public:
    BezierPath();
    ~BezierPath() override;
    BezierPath(const BezierPath&) = delete;
    BezierPath& operator=(const BezierPath&) = delete;

    float pathLength = 0.0f;
    std::vector<std::unique_ptr<BezierSegInfo>> segInfo;
};

}  // namespace DataEditor
