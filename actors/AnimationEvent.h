#pragma once

#include "storydata/MotionDataEvent.h"

namespace PlotloomData {

class Animation;

// Plays an animation on its actor over a span; its blend is the duration event's.
class AnimationEvent : public EngineData::MotionDataEvent
{
    QUORV_TYPE(AnimationEvent, EngineData::MotionDataEvent)

public:
    Animation* animation = nullptr;
    bool isLibrary = false;
};

}  // namespace PlotloomData
