#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {

class Sequence;

// Starts or stops a behaviour sequence on its own timeline when the story timeline crosses it.
class BehaviorSequenceEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BehaviorSequenceEvent, DataEditor::MarkerEvent)

public:
    // What crossing the marker does to the sequence's timeline. Script steps that drive behaviour
    // sequences share these values.
    enum class BehaviorSeqEventType : int32_t
    {
        PlayOnce = 0,
        PlayLoop = 1,
        StopNow = 2,
        StopAtEnd = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(BehaviorSeqEventType)

    // Plays the sequence once or looping from its start, or ends it at once or at its end.
    void Started() override;

    Sequence* sequence = nullptr;
    BehaviorSeqEventType Type = BehaviorSeqEventType::PlayOnce;
};

}  // namespace PlotloomData
