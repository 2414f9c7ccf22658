#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

class Timeline;

namespace PlotloomData {

// Where a sequence starts.
class SequenceInPointMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SequenceInPointMarker, DataEditor::MarkerEvent)

public:
    // Copies the marker's time into its sequence's sequenceStartTime.
    void SetSequenceStartTime();

    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace PlotloomData
