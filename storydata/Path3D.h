#pragma once

#include "storydata/BezierPath3D.h"
#include "storydata/SceneObject.h"

#include <memory>

namespace DataEditor {

// A path placed in a scene: its Bezier curve and whether it is edited as a loop. Walking and editing
// the path join it with the paths.
class Path3D : public SceneObject
{
    QUORV_TYPE(Path3D, SceneObject)

public:
    std::unique_ptr<BezierPath3D> bezier;
    bool closed = false;
};

}  // namespace DataEditor
