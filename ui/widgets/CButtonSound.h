#pragma once

#include "engine/core/Component.h"

// Marks a clickable thing that sounds when clicked; the window manager switches the click-catcher's
// one on and off with the modal window behind it. It has no behaviour of its own.
class CButtonSound : public QuorvEngine::Component
{
    QUORV_TYPE(CButtonSound, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
