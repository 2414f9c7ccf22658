#pragma once

#include "engine/core/Component.h"

// The wardrobe, where the player picks an outfit during a customisation node. The window itself
// comes with the in-game screens.
class CustomizationWindow : public QuorvEngine::Component
{
    QUORV_TYPE(CustomizationWindow, QuorvEngine::Component)

public:
    // Finishes the open wardrobe's customisation node, if any.
    static void ResetCustomization();
};
