#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Where a sequence hands over to the next one in continuous play.
class SequenceContinuousOutPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceContinuousOutPointMarker, DataEditor::MarkerEvent)

public:
};

}  // namespace PlotloomData
