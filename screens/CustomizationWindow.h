#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "CustomizationWindow": the wardrobe, where the player picks an outfit during a
// customisation node. Its item list and buttons come with the in-game screens; until then the outfit
// requests are only recorded.
class CustomizationWindow : public COverlayWindow
{
    QUORV_TYPE(CustomizationWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "CustomizationWindow";

    // Finishes the open wardrobe's customisation node, if any.
    static void ResetCustomization();

    // Applies the highlighted (or dialogue-selected) outfit.
    void DoChangeOutfit();
    // Shows the wardrobe's controls again.
    void UnhideUI();

    // The wardrobe's controls are hidden.
    bool m_hideUI = false;

protected:
    bool TakesFrameSteps() const override { return false; }
};
