#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Where a sequence ends.
class SequenceOutPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceOutPointMarker, DataEditor::MarkerEvent)

public:
};

}  // namespace PlotloomData
