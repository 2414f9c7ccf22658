#pragma once

#include "engine/core/Component.h"

// The objective-look gesture's trigger on the player's rig, added when the installed animation set has
// the objective-look clips. Launching the gesture joins with the objective-look motion.
class ObjectiveReminder : public QuorvEngine::Component
{
    QUORV_TYPE(ObjectiveReminder, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
