#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// Moves its owner along a path over a span.
class FollowPathEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(FollowPathEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::Path3D* pathToFollow = nullptr;
    bool rotateToTangent = false;
};

}  // namespace PlotloomData
