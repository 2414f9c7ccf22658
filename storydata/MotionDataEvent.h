#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace EngineData {

// A duration event that moves its owner (animation, paths).
class MotionDataEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(MotionDataEvent, DataEditor::TimelineDurationEvent)

public:
};

}  // namespace EngineData
