#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// Where the scene is heard from. Nothing is heard here; the component only marks the place, and
// scenes that bring their own listener switch it off when another one is in charge.
class AudioListener : public Component
{
    QUORV_TYPE(AudioListener, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
