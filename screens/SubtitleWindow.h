#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class OmbrelUiLabel;

// The window "SubtitleWindow": the line of speech under the picture. So far it queues the voice tokens
// it is handed and shows a forced line (a movie's subtitles); the timing of spoken lines comes with
// the in-game screens.
class SubtitleWindow : public COverlayWindow
{
    QUORV_TYPE(SubtitleWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "SubtitleWindow";

    // The player's subtitle options, set by the settings model.
    static inline bool ShowSubtitles = true;
    static inline int32_t SubtitleSize = 0;
    static inline bool ShowSubtitleOverlay = false;

    // The label that shows the line; the movie manager moves it in front of a movie.
    QuorvEngine::Ref<OmbrelUiLabel> m_speech;

    // Queues the subtitle of a playing voice token; nothing when the token has no voice for the id.
    void SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    void ClearSubtitles();
    void ResetWindow() override;

    // Shows the text over everything else the window would show; empty text clears the label and
    // closes the window. The same text again changes nothing.
    void ForceOverrideSubtitle(const std::string& text);
    const std::string& forcedSubtitle() const { return m_forcedSubtitle; }

    std::vector<std::pair<ZaltAudioManager::PlayToken*, uint32_t>> m_queuedTokens;
    // Dialogue options are up: the line moves out of their way.
    bool IsUnderDialog = false;

private:
    std::string m_forcedSubtitle;
};
