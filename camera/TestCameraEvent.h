#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// A camera-track event that holds nothing of its own: it keeps its span on the track and no more.
class TestCameraEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(TestCameraEvent, DataEditor::TimelineDurationEvent)
};

}  // namespace PlotloomData
