#pragma once

#include <string_view>

#include "engine/core/Component.h"

// The loading screen, the window "LoadingWindow". While it is open the game is paused for loading
// (time still runs, so loading routines that wait for seconds go on); closing it releases every
// pause cause. Hints, loading art and the window base come with the UI framework; until then the
// window registers its two hooks with the window manager, which calls them when it opens and closes
// the window.
class LoadingWindow : public QuorvEngine::Component
{
    QUORV_TYPE(LoadingWindow, QuorvEngine::Component)

public:
    // While set, opening and closing the loading window leave the pause causes alone; level loading
    // and restart set it around an open or close that must not touch them.
    static inline bool s_disallowPausing = false;

    static constexpr std::string_view c_windowName = "LoadingWindow";

    void OnOpen();
    void CloseInternal();

protected:
    void Awake() override;
};
