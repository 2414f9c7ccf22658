#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/windows/CWindow.h"

namespace BrimorData {
class HintObject;
}

// The loading screen, the modal window "LoadingWindow". While it is open the game is paused for
// loading (time still runs, so loading routines that wait for seconds go on); closing it releases
// every pause cause. Its hints and loading art come with the loading screens.
class LoadingWindow : public CModalWindow
{
    QUORV_TYPE(LoadingWindow, CModalWindow)

public:
    // While set, opening and closing the loading window leave the pause causes alone; level loading
    // and restart set it around an open or close that must not touch them.
    static inline bool s_disallowPausing = false;

    static constexpr std::string_view c_windowName = "LoadingWindow";

    void OnOpen() override;
    void _Close() override;
    // Files the hint under the key; an empty key or no hint is ignored.
    void AddHint(std::string_view key, BrimorData::HintObject* hint);

    // The hints by level key ("0": shown everywhere), in key order.
    std::map<std::string, std::vector<BrimorData::HintObject*>, std::less<>> m_hints;
};
