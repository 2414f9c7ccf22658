#pragma once

#include "storydata/MotionDataEvent.h"

namespace DataEditor {

// A span of keyed property values on a timeline.
class KeyframeEvent : public EngineData::MotionDataEvent
{
    QUORV_TYPE(KeyframeEvent, EngineData::MotionDataEvent)

public:
};

}  // namespace DataEditor
