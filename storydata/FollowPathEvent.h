#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// Moves its owner along a path over a span, and optionally turns it to face along the path.
class FollowPathEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(FollowPathEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::Path3D* pathToFollow = nullptr;
    bool rotateToTangent = false;

    // The path's world-space point and tangent at the tick's time; both zero outside the active part
    // or without a path. The path runs 0..1 over the whole span (the offsets only bound the active
    // part); a span of no length stands at the path's end.
    void GetPositionAndRotationAtTime(const Timeline::TimelineInfo& info, QuorvEngine::Vector3& position,
                                      QuorvEngine::Vector3& direction) const;

    // Places the owner through its attributes, so the usual change handling runs.
    void UpdateTime(Timeline::TimelineInfo info) override;
};

}  // namespace PlotloomData
