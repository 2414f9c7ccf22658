#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

class FW_Hotspot;

// The free-roam HUD, the window "FreeRoamWindow". Its verbs, prompts and notifications come with the
// in-game screens; so far it registers with the window manager and takes the requests the game
// master and the free-roam areas make of it, noting each.
class FreeRoamWindow : public COverlayWindow
{
    QUORV_TYPE(FreeRoamWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "FreeRoamWindow";

    // The HUD is hidden (during a camera hand-over, outside free roam).
    static inline bool s_hideUI = false;
    static void SetHideUI(bool hide);

    // Clears the HUD's graffiti notification.
    void ClearGraffitiNotification();
    // The scene hotspots a free-look area offers directly, without walking up to them.
    static void AddAllTriggers(const std::vector<FW_Hotspot*>& hotspots);
    // Forgets every scene hotspot.
    static void RemoveAllTriggers();
    // Drops the interaction prompt, and the hotspot labels (all, or the one of that name).
    void ResetInteractUI();
    void ResetHotspots();
    void ResetHotspot(std::string_view hotspotName);

    // The interact prompt shows (the player can act on a hotspot now).
    bool m_interactActive = false;

};
