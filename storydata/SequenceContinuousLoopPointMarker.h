#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

class Timeline;

namespace PlotloomData {

// Where a continuous sequence loops back to while a dialogue choice waits.
class SequenceContinuousLoopPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceContinuousLoopPointMarker, DataEditor::MarkerEvent)

public:
    // Copies the marker's time into its sequence's sequenceContinuousLoopTime.
    void SetSequenceContinuousLoopTime();

    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace PlotloomData
