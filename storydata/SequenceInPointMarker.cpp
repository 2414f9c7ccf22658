/*
 * Publishes the marker's active start time as the start of the nearest sequence at or above its
 * owner, on creation and when startTime changes. Unlike the continuous markers, it goes by owner
 * and not by mode.
 */
#include "storydata/SequenceInPointMarker.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/SequenceLookup.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceInPointMarker, "PlotloomData.SequenceInPointMarker", DataEditor::MarkerEvent)
{
}

void SequenceInPointMarker::SetSequenceStartTime()
{
    // Without such a sequence the time goes nowhere.
    if (Sequence* sequence = OwnerSequence(*this))
        sequence->sequenceStartTime = activeStartTime();
}

void SequenceInPointMarker::PostCreate()
{
    DataEditor::MarkerEvent::PostCreate();
    SetSequenceStartTime();
}

// Moving the marker while authoring keeps the sequence's time current.
void SequenceInPointMarker::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "startTime")
        SetSequenceStartTime();
    DataEditor::MarkerEvent::PropertyChanged(propertyName);
}

}  // namespace PlotloomData
