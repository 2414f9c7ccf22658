#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The inventory, the window "InventoryWindow". Its item grid comes with the in-game screens; so far
// it registers with the window manager and takes the refresh the story asks of it.
class InventoryWindow : public COverlayWindow
{
    QUORV_TYPE(InventoryWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "InventoryWindow";

    // Refreshes the item pictures after the game state changed under the window.
    void RefreshItemTextures();
    // Fills the item slots with their pictures after a UI reset.
    void UpdateTextures();

};
