#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// Marks a widget whose drags scroll the scroll view it sits in; switching the component off stops
// that (a dragged item switches it off while it moves). The scroll views come with the screens that
// use them.
class UIDragScrollView : public Component
{
    QUORV_TYPE(UIDragScrollView, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
