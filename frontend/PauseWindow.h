#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindow.h"

// The pause menu "PauseWindow". Its entries' actions come with the front-end menus; so far it
// registers with the window manager, carries its entries and corner strip, and shows them again.
class PauseWindow : public CModalWindow
{
    QUORV_TYPE(PauseWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "PauseWindow";

    // The corner strip of context buttons; may be absent.
    QuorvEngine::Ref<BottomRightButtons> m_options;
    // The entries; may be absent.
    QuorvEngine::Ref<ButtonMenu> m_buttons;

    // Shows the entries and the corner strip again and closes the settings window over them.
    void ShowMenu();
};
