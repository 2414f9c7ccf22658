/*
 * Publishes the marker's active start time to the sequence that is its mode, on creation and again
 * when startTime changes; SequenceOutPointMarker jumps back to that time if it lies after the
 * continuous end time.
 */
#include "storydata/SequenceContinuousLoopPointMarker.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/SequenceLookup.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceContinuousLoopPointMarker, "PlotloomData.SequenceContinuousLoopPointMarker", DataEditor::MarkerEvent)
{
}

void SequenceContinuousLoopPointMarker::SetSequenceContinuousLoopTime()
{
    // A marker whose mode is not a sequence publishes nothing.
    if (Sequence* sequence = ModeSequence(*this))
        sequence->sequenceContinuousLoopTime = activeStartTime();
}

void SequenceContinuousLoopPointMarker::PostCreate()
{
    DataEditor::MarkerEvent::PostCreate();
    SetSequenceContinuousLoopTime();
}

// Moving the marker while authoring keeps the sequence's time current.
void SequenceContinuousLoopPointMarker::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "startTime")
        SetSequenceContinuousLoopTime();
    DataEditor::MarkerEvent::PropertyChanged(propertyName);
}

}  // namespace PlotloomData
