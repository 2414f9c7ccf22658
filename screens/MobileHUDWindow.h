#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/master/eGameMode.h"
#include "ui/windows/CWindow.h"

// The touch HUD "MobileHUDWindow": the on-screen buttons of a phone. Its buttons come with the
// touch HUD widgets; so far it keeps the mode it was told and notes each request.
class MobileHUDWindow : public COverlayWindow
{
    QUORV_TYPE(MobileHUDWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "MobileHUDWindow";

    // Which touch buttons the mode shows.
    void GameModeChanged(eGameMode mode);
    // Plays the button slide bar closed.
    void ResetButtonSlideBar();

    eGameMode m_mode = eGameMode::kNone;
};
