/*
 * Runs when the story timeline crosses a marker and turns the marker's stored choice into one call
 * on TimelineManager. The base event's own start handling comes first, even for a marker that
 * names no sequence.
 */
#include "actors/BehaviorSequenceEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/Sequence.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(BehaviorSequenceEvent::BehaviorSeqEventType, "PlotloomData.BehaviorSequenceEvent+BehaviorSeqEventType")
{
    using E = BehaviorSequenceEvent::BehaviorSeqEventType;
    type
        .Add("PlayOnce", E::PlayOnce)
        .Add("PlayLoop", E::PlayLoop)
        .Add("StopNow", E::StopNow)
        .Add("StopAtEnd", E::StopAtEnd);
}

QUORV_REGISTER_TYPE(BehaviorSequenceEvent, "PlotloomData.BehaviorSequenceEvent", DataEditor::MarkerEvent)
{
    type.Field("sequence", &BehaviorSequenceEvent::sequence).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("Type", &BehaviorSequenceEvent::Type);
}

void BehaviorSequenceEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    // The start case reads sequenceStartTime from the sequence, so a marker without one has to
    // leave here.
    if (sequence == nullptr)
        return;
    switch (Type)
    {
    case BehaviorSeqEventType::PlayOnce:
    case BehaviorSeqEventType::PlayLoop:
        // Both play choices share this call and differ only in the loop argument, which is true
        // for PlayLoop.
        TimelineManager::StartTimelineFor(sequence, sequence->sequenceStartTime, Type == BehaviorSeqEventType::PlayLoop, false, false);
        break;
    case BehaviorSeqEventType::StopNow:
    case BehaviorSeqEventType::StopAtEnd:
        // The flag is true for StopNow and false for StopAtEnd.
        TimelineManager::EndTimelineFor(sequence, Type == BehaviorSeqEventType::StopNow);
        break;
    }
}

}  // namespace PlotloomData
