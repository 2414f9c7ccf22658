#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Takes a mid-scene checkpoint when the timeline crosses it.
class CheckpointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CheckpointMarker, DataEditor::MarkerEvent)

public:
    std::string identifier;
    bool evaluateForNextNode = false;
};

}  // namespace PlotloomData
