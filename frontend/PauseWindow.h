#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/windows/CWindow.h"

// The pause menu "PauseWindow". Its menu comes with the front-end menus; so far it registers with
// the window manager and carries its corner button strip.
class PauseWindow : public CModalWindow
{
    QUORV_TYPE(PauseWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "PauseWindow";

    // The corner strip of context buttons; may be absent.
    QuorvEngine::Ref<BottomRightButtons> m_options;
};
