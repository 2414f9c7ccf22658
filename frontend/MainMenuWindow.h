#pragma once

#include <string_view>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "ui/windows/CWindow.h"
#include "engine/core/Ref.h"
#include "frontend/MainMenuUI.h"

// The window "MainMenuWindow": the title screen and the main menu behind it.
class MainMenuWindow : public CWindow
{
    QUORV_TYPE(MainMenuWindow, CWindow)

public:
    static constexpr std::string_view c_windowName = "MainMenuWindow";

    // Returns the window to its title state.
    void OpenTitle();

    // Play was continued from this window.
    bool m_continued = false;
    // The menu of the window, or none.
    QuorvEngine::Ref<MainMenuUI> m_mainMenu;

    // The profile label's text and localisation key, written by the UI hub when the user changes.
    static inline std::string s_profileLabelText;
    static inline std::string s_profileLabelKey;
    // Shows the profile statics on the title and main-menu profile labels.
    void UpdateProfileName();
    // The title screen's continue control; may be absent.
    QuorvEngine::Ref<QuorvEngine::Entity> m_titleContinue;

};
