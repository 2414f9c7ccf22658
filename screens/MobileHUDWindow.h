#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/master/eGameMode.h"
#include "ui/windows/CWindow.h"

class FreeroamControlsUI;

// The touch HUD "MobileHUDWindow": the on-screen controls of a phone. So far it shows or hides the
// free-roam movement controls by game mode (its side bar and buttons come with the touch HUD widgets)
// and notes each request.
class MobileHUDWindow : public COverlayWindow
{
    QUORV_TYPE(MobileHUDWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "MobileHUDWindow";

    // Which touch controls the mode shows: the movement controls are hidden in dialogue and cutscenes,
    // shown in customization, poster view and free roam, and left as they are in any later mode.
    void GameModeChanged(eGameMode mode);
    // Plays the button slide bar closed.
    void ResetButtonSlideBar();

    QuorvEngine::Ref<FreeroamControlsUI> m_freeroamControls;
    eGameMode m_mode = eGameMode::kNone;

protected:
    // In free roam the movement controls are shown every frame (the objective reminder, which hides
    // them while it runs, is not part of the game yet).
    void Update() override;
};
