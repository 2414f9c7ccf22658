#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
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

    enum class eSubtitleSize : int32_t
    {
        kNormal = 0,
        kLarge = 1,
        kHellaLarge = 2,
    };

    // Label positions in normal play, during backtalk and under dialogue choices.
    QuorvEngine::Vector2 m_normalPos = QuorvEngine::Vector2(0.0f, 35.0f);
    QuorvEngine::Vector2 m_btPos = QuorvEngine::Vector2(0.0f, 21.0f);
    QuorvEngine::Vector2 m_dialogPos = QuorvEngine::Vector2(0.0f, 9.0f);
    std::vector<std::string> m_textSegments;
    // When each segment ends, in seconds of the voice's playback.
    std::vector<float> m_textSegmentShowTimes;
    int32_t m_currentTextSegment = 0;
    bool m_textSplit = false;
    // While set an empty segment leaves the label as it is.
    bool m_keepSubtitleUp = false;

    // A white-space character other than the two no-break spaces.
    static bool CanBreakChar(char16_t c);
    // Cuts a line too wide for two rows of a label of the given width into segments and their end
    // times over the cue length; explicit line breaks cut where they stand. False without text.
    static bool SplitSegments(const std::u16string& text, float measuredWidth, int32_t labelWidth, float cueSeconds, bool simplifiedChinese,
                              std::vector<std::u16string>& segments, std::vector<float>& showTimes);
    // SplitSegments into the window's own segment lists.
    bool SplitText(const std::string& text, float measuredWidth, float cueSeconds, bool simplifiedChinese);
    // The label's place: the backtalk spot during a challenge, the dialogue spot under choices.
    void UpdateSubtitlePos();
    // The size table's row for the current size: font size, spacing and the three positions.
    void UpdateSubtitleSize();
    // Shown unless switched off or a loading window is open; hidden subtitles keep their timing.
    void UpdateShowSubtitles();

private:
    std::string m_forcedSubtitle;
};
