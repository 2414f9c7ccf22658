#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// The middleware's listener component, on the entity of the camera the game hears from. The game
// finds these to keep only one; where it hears from is set on the stand-alone ZaltAtomEx3dListener.
class ZaltAtomListener : public Component
{
    QUORV_TYPE(ZaltAtomListener, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
