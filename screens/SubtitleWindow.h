#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class OmbrelUiLabel;

// The window "SubtitleWindow": the line of speech under the picture. So far it shows a forced line
// (a movie's subtitles); the queue of spoken lines comes with the in-game screens.
class SubtitleWindow : public COverlayWindow
{
    QUORV_TYPE(SubtitleWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "SubtitleWindow";

    // The label that shows the line; the movie manager moves it in front of a movie.
    QuorvEngine::Ref<OmbrelUiLabel> m_speech;

    // Shows the text over everything else the window would show; empty text clears the label and
    // closes the window. The same text again changes nothing.
    void ForceOverrideSubtitle(const std::string& text);
    const std::string& forcedSubtitle() const { return m_forcedSubtitle; }

private:
    std::string m_forcedSubtitle;
};
