#pragma once

#include "actors/BehaviorSequenceEvent.h"
#include "story/TriggerableObject.h"

// A script step that plays or stops a behaviour sequence. The stored data names the tree node
// as its parent section, not the script step.
class BehaviorTimelineCommand : public PlotloomData::TriggerableObject
{
    QUORV_TYPE(BehaviorTimelineCommand, PlotloomData::TriggerableObject)

public:
    PlotloomData::Sequence* sequence = nullptr;
    PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType Type =
        PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::PlayLoop;

    // Starting and ending the sequence's timeline come with the behaviour sequences; until then the
    // step does nothing and is complete at once.
    bool Trigger() override { return true; }
    bool IsComplete() override { return true; }
};
