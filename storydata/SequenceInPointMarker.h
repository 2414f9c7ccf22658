#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Where a sequence starts playing.
class SequenceInPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceInPointMarker, DataEditor::MarkerEvent)

public:
};

}  // namespace PlotloomData
