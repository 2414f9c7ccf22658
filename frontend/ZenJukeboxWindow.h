#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "ZenJukeboxWindow": the jukebox's playlist and its listening mode. So far only whether
// the window is in its listening mode; the playlist screens come with the front end.
class ZenJukeboxWindow : public CWindow
{
    QUORV_TYPE(ZenJukeboxWindow, CWindow)

public:
    static constexpr std::string_view c_windowName = "ZenJukeboxWindow";

    // The window is in its listening (zen) mode; the jukebox only starts then.
    bool m_zenning = false;
};
