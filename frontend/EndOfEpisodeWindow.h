#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "EndOfEpisodeWindow": the credits at the end of an episode. The credits come with the
// front end; so far the window takes the clean-up asked for when play leaves it early.
class EndOfEpisodeWindow : public COverlayWindow
{
    QUORV_TYPE(EndOfEpisodeWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "EndOfEpisodeWindow";

    // Cleans up the end-of-episode credits.
    void CleanupWindow();

};
