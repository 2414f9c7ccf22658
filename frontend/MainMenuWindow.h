#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "frontend/MainMenuUI.h"
#include "ui/windows/CWindow.h"

class OmbrelUiLabel;

// The window "MainMenuWindow": the title screen and, once the player taps past it, the main menu
// panel. Leaving the title also checks the device memory, makes the first episode current and applies
// the last checkpoint, so that the menus show the player's progress.
class MainMenuWindow : public CWindow
{
    QUORV_TYPE(MainMenuWindow, CWindow)

public:
    static constexpr std::string_view c_windowName = "MainMenuWindow";
    // A number; non-zero once the player has answered the terms and privacy popup.
    static constexpr std::string_view c_metricsPopupShownPrefString = "MetricsPopupShown";
    static constexpr std::string_view c_tapAnywhereKey = "MAINMENU_UI_TAPANYWHERE";
    // Devices below this much memory (MB) are warned that they are not supported.
    static constexpr int32_t c_minMemoryMB = 1800;

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::Entity> m_titleImage;
    QuorvEngine::Ref<QuorvEngine::Entity> m_title;
    QuorvEngine::Ref<OmbrelUiLabel> m_profileLabel;
    // The title screen's tap-anywhere prompt; may be absent.
    QuorvEngine::Ref<QuorvEngine::Entity> m_titleContinue;
    // The menu of the window, or none.
    QuorvEngine::Ref<MainMenuUI> m_mainMenu;
    QuorvEngine::Ref<QuorvEngine::Entity> m_androidPromo;
    QuorvEngine::Ref<QuorvEngine::Entity> m_iosPromo;

    // The player has left the title screen.
    bool m_continued = false;

    // The profile label's text and localisation key, written by the UI hub when the user changes.
    static inline std::string s_profileLabelText = "Profile";
    static inline std::string s_profileLabelKey;

    // Shows the profile statics on the title and main-menu profile labels.
    void UpdateProfileName();
    bool IsOnEngagementScreen() const { return !m_continued; }

    void OnOpen() override;
    void ResetWindow() override;
    void Back() override;
    void UpdateAcceptingInput() override;
    void HandleControllerUnpause() override;

    // Returns the window to its title state.
    void OpenTitle();
    void OpenMainMenu();
    // The title prompt: enters the main menu state.
    void ContinueFromTitle();
    // Warns a device with too little memory; the warning does not block play.
    void CheckGPU();
    static bool IgnoreMemorySize();
    void OpenMetricsPopup();
    // The terms popup does this work itself; nothing calls these two.
    void MetricsPopupViewLinkCB();
    void MetricsPopupClosed();
    void OpenAccountSwitcher() {}
    void FacebookPressed() {}

protected:
    void Awake() override;
};
