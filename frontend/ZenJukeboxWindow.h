#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/input/InputTypes.h"
#include "ui/windows/CWindow.h"

class JukeboxPlaylistUI;

// The window "ZenJukeboxWindow": the jukebox's playlist editor and its listening (zen) mode.
class ZenJukeboxWindow : public CWindow
{
    QUORV_TYPE(ZenJukeboxWindow, CWindow)

public:
    static constexpr std::string_view c_windowName = "ZenJukeboxWindow";
    static constexpr std::string_view c_jukeboxLevelName = "zenjuke_harnet_house.bytes";
    static constexpr std::string_view c_jukeboxLevelNameLoc = "zenjuke_harnet_house_loc.bytes";

    QuorvEngine::Ref<JukeboxPlaylistUI> m_playlist;
    // The window is in its listening (zen) mode; the jukebox only starts then.
    bool m_zenning = false;

    // The leave prompt's prefix for the control in use: none for touch, no prompt for an unknown pad.
    static std::optional<std::string> PromptPrefix(bool touch, eControlType type);

    // Back does nothing while zenning; otherwise it closes the window.
    void Back() override;
    void _Close() override;
};
