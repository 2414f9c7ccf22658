#pragma once

#include <functional>
#include <string_view>

#include "ui/windows/CWindow.h"

// The modal window "DownloadPopup" that shows a content download's progress, with a cancel button
// and a play button that starts play while the download goes on. Its progress bar and buttons come
// with the menus; until then the actions it was given and its play button's state are kept here.
class DownloadPopup : public CModalWindow
{
    QUORV_TYPE(DownloadPopup, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "DownloadPopup";

    // Opens the window with its cancel action, its progress query (a fraction 0..1) and its play
    // action (may be empty: no play button). The play button starts disabled.
    static void ShowDownloadPopup(std::function<void()> cancelCallback, std::function<float()> progressCheck,
                                  std::function<void()> playCallback);
    // Enables or disables the play button, whether the window is open or not.
    static void EnablePlayButton(bool enable);

    static const std::function<void()>& cancelCallback() { return s_cancelCallback; }
    static const std::function<float()>& progressCheck() { return s_progressCheck; }
    static const std::function<void()>& playCallback() { return s_playCallback; }
    static bool playButtonEnabled() { return s_playEnabled; }

    static void ResetForTests();

private:
    static inline std::function<void()> s_cancelCallback;
    static inline std::function<float()> s_progressCheck;
    static inline std::function<void()> s_playCallback;
    static inline bool s_playEnabled = false;
};
