#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

class Timeline;

namespace PlotloomData {

// Where a sequence ends: crossing it ends the sequence node, or loops a continuous sequence.
class SequenceOutPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceOutPointMarker, DataEditor::MarkerEvent)

public:
    // Copies the marker's time into its sequence's sequenceEndTime.
    void SetSequenceEndTime();
    // Not crossed while the graph fast-forwards through visited nodes.
    bool evaluateDuringSkip() const override { return false; }
    // Loops a continuous sequence on the continuous timeline, else asks the graph to leave the
    // sequence's node (the main timeline stops here when it refuses).
    void Started() override;

    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace PlotloomData
