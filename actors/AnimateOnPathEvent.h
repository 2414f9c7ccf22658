#pragma once

#include "actors/AnimationEvent.h"

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// Plays an animation while moving the actor along a path.
class AnimateOnPathEvent : public AnimationEvent
{
    QUORV_TYPE(AnimateOnPathEvent, AnimationEvent)

public:
    DataEditor::Path3D* curve = nullptr;
};

}  // namespace PlotloomData
