#pragma once

#include "storydata/BezierPath3D.h"
#include "storydata/SceneObject.h"

#include <memory>

namespace DataEditor {

// A path placed in a scene: a Bezier curve in the object's own space, which followers walk in
// proportion to length.
class Path3D : public SceneObject
{
    QUORV_TYPE(Path3D, SceneObject)

public:
    std::unique_ptr<BezierPath3D> bezier;
    // Edited as a loop: the last point follows the first.
    bool closed = false;
    // Kept for the authoring tool.
    bool clickDropsPoints = false;

    // The point and direction at path parameter t, through the object's own local rotation and position
    // (not its parents'); the direction is only turned.
    void GetPointPosWorldSpace(float t, QuorvEngine::Vector3& position, QuorvEngine::Vector3& direction) const;
    // Authoring: a copy of the curve with one more anchor at the end, set through the attribute setter
    // so that the change is announced.
    void AddLastPoint(const QuorvEngine::Vector3& newPoint);

    void PostLoadLate() override;
    void PostCreate() override;

private:
    void PrepareInstance();
};

}  // namespace DataEditor
