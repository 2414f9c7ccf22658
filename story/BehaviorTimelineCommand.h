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

    // Plays the sequence's timeline from its start (looping for PlayLoop), or ends it: at once for
    // StopNow, at its end otherwise. Always done at once.
    bool Trigger() override;
    bool IsComplete() override { return true; }
};
