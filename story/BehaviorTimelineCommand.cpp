/*
 * Turns the step's Type into a request to the timeline manager: the two play types start the
 * sequence's timeline and the other types end it.
 */
#include "story/BehaviorTimelineCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/Sequence.h"
#include "timeline/TimelineManager.h"

bool BehaviorTimelineCommand::Trigger()
{
    using E = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType;
    // Both play types start at the sequence's own start time, and only PlayLoop sets the first
    // flag. On the ending branch, only StopNow passes true.
    if (sequence != nullptr && (Type == E::PlayOnce || Type == E::PlayLoop))
        TimelineManager::StartTimelineFor(sequence, sequence->sequenceStartTime, Type == E::PlayLoop, false, false);
    else
        // Without a sequence the timeline manager reports the empty request.
        TimelineManager::EndTimelineFor(sequence, Type == E::StopNow);
    return true;
}

QUORV_REGISTER_TYPE(BehaviorTimelineCommand, "BehaviorTimelineCommand", PlotloomData::TriggerableObject)
{
    type.Field("sequence", &BehaviorTimelineCommand::sequence).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("Type", &BehaviorTimelineCommand::Type);
}

