#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// Turns the story camera towards a point that travels along a path.
class CameraLookAtFollowPathEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraLookAtFollowPathEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::Path3D* pathToFollow = nullptr;

    // The world position on the path at this scene time; zero without a path or curve. A zero-length
    // event stands at the path's end.
    QuorvEngine::Vector3 GetPositionAtTime(float sceneTime) const;
    // Position and the path's turned (not normalised) tangent; false and both zero without a path or curve.
    bool GetPositionAndDirectionAtTime(float sceneTime, QuorvEngine::Vector3& position, QuorvEngine::Vector3& direction) const;

    // The camera's pose comes from its keys alone: a tick hands the camera nothing from the path.
    void UpdateTime(Timeline::TimelineInfo info) override;

private:
    float PathParameter(float sceneTime) const;
};

}  // namespace PlotloomData
