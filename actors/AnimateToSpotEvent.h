#pragma once

#include "actors/AnimationEvent.h"

namespace PlotloomData {

class LocatorInstance;

// Plays an animation while moving the actor from one locator to another.
class AnimateToSpotEvent : public AnimationEvent
{
    QUORV_TYPE(AnimateToSpotEvent, AnimationEvent)

public:
    LocatorInstance* destination = nullptr;
    LocatorInstance* origin = nullptr;
};

}  // namespace PlotloomData
