#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

class CameraInstance;
class Sequence;

// From this point on the timeline, the named sequence runs as the camera behaviour, seen through cam.
// The scene's global data picks the latest such marker; the marker itself does nothing when crossed.
class ActiveBehaviorTimelineMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ActiveBehaviorTimelineMarker, DataEditor::MarkerEvent)

public:
    Sequence* sequence = nullptr;
    CameraInstance* cam = nullptr;
};

}  // namespace PlotloomData
