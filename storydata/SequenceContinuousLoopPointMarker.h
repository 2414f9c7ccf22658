#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Where a sequence loops back in continuous play.
class SequenceContinuousLoopPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceContinuousLoopPointMarker, DataEditor::MarkerEvent)

public:
};

}  // namespace PlotloomData
