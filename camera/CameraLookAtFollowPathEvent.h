#pragma once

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
};

}  // namespace PlotloomData
