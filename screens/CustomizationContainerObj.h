#pragma once

#include "engine/core/Component.h"

// The wardrobe container on the dresser's scene node: where the outfit window finds the outfits it
// lists. Its item slots come with the outfit window.
class CustomizationContainerObj : public QuorvEngine::Component
{
    QUORV_TYPE(CustomizationContainerObj, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
