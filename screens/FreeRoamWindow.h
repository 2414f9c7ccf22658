#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The free-roam HUD, the window "FreeRoamWindow". Its verbs, prompts and notifications come with the
// in-game screens; so far it registers with the window manager and takes the one request the game
// master makes of it.
class FreeRoamWindow : public COverlayWindow
{
    QUORV_TYPE(FreeRoamWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "FreeRoamWindow";

    // Clears the HUD's graffiti notification.
    void ClearGraffitiNotification();
    // Forgets every scene hotspot; recorded until the hotspots come with the HUD.
    static void RemoveAllTriggers();

};
