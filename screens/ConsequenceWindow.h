#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "ConsequenceWindow": the choice notices, the new-dialogue notice, the map-not-available
// notice and the saving indicator. Their animations come with the in-game screens; so far the window
// keeps which notice it was asked for and notes each request.
class ConsequenceWindow : public COverlayWindow
{
    QUORV_TYPE(ConsequenceWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ConsequenceWindow";

    void MajorChoiceStarted();
    void MajorChoiceMade();
    void MinorChoiceMade();
    void NewDialogAvailable(std::string_view message);
    // Shown unless it is showing already.
    void ShowMapNotAvailable();
    // The saving indicator: shown once however often it is asked for, until SaveFinished.
    void SaveStarted();
    void SaveFinished();

    bool m_mapNotAvailableShowing = false;
    bool m_savingShowing = false;
    std::string m_lastDialogMessage;
};
