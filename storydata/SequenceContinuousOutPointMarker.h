#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

class Timeline;

namespace PlotloomData {

// Where a sequence hands over to a following dialogue choice and plays on behind it.
class SequenceContinuousOutPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceContinuousOutPointMarker, DataEditor::MarkerEvent)

public:
    // Copies the marker's time into its sequence's sequenceContinuousEndTime.
    void SetSequenceContinuousEndTime();
    bool evaluateDuringSkip() const override { return false; }
    // Switches the sequence to continuous play when a dialogue choice follows, and leaves the node.
    void Started() override;
    // Whether the node is to be left: true once for a sequence not yet continuous (which becomes
    // continuous when the next node that is not skipped is a dialogue choice).
    bool ActivateContinuousPlayback(Timeline* currentTimeline);

    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace PlotloomData
