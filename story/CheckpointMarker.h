#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Takes a mid-scene checkpoint when the timeline crosses it, unless the game state already holds a
// checkpoint of that identifier (as it does after a restore from this very marker).
class CheckpointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(CheckpointMarker, DataEditor::MarkerEvent)

public:
    // Not evaluated while the graph fast-forwards through visited nodes.
    bool evaluateDuringSkip() const override { return false; }
    void Started() override;

    std::string identifier;
    // The checkpoint resumes at the node after the current one.
    bool evaluateForNextNode = false;
};

}  // namespace PlotloomData
