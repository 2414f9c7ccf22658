#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "ExtrasWindow": the jukebox, the videos and the credits.
class ExtrasWindow : public COverlayWindow
{
    QUORV_TYPE(ExtrasWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ExtrasWindow";

    // Opens the jukebox window when songs exist and the jukebox level can load, else a notice.
    void JukeboxPressed();

};
