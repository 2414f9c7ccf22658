#pragma once

#include <cstdint>
#include <deque>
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
class ZaltAudioVoice;
namespace QuorvEngine {
class UIFont;
class UISprite;
}
namespace PlotloomData {
class MonologueClip;
}

// The window "SubtitleWindow": the line of speech under the picture. Voice lines queue up and show one
// after another while their voice plays; a line too long for two rows follows in timed segments. A
// forced line (a movie's subtitles) stands over all of it.
class SubtitleWindow : public COverlayWindow
{
    QUORV_TYPE(SubtitleWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "SubtitleWindow";

    // The player's subtitle options, set by the settings model through the setters below.
    static inline bool ShowSubtitles = true;
    static inline int32_t SubtitleSize = 0;
    static inline bool ShowSubtitleOverlay = false;
    // Each stores its value and applies it to the open game's subtitle window, when there is one.
    static void SetShowSubtitles(bool value);
    static void SetSubtitleSize(int32_t value);
    static void SetShowSubtitleOverlay(bool value);

    // The label that shows the line; the movie manager moves it in front of a movie.
    QuorvEngine::Ref<OmbrelUiLabel> m_speech;
    // The plate behind the text, the skip hint and the node shown while a scene can't be skipped.
    QuorvEngine::Ref<QuorvEngine::UISprite> m_speechBG;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_skipSprite;
    QuorvEngine::Ref<OmbrelUiLabel> m_skipLabel;
    QuorvEngine::Ref<QuorvEngine::Entity> m_cantSkip;
    // Spoken dialogue prints upright, any other voice line in italics.
    QuorvEngine::Ref<QuorvEngine::UIFont> m_fontNormal;
    QuorvEngine::Ref<QuorvEngine::UIFont> m_fontItalic;

    // Queues the subtitle of a playing voice token; nothing when the token has no voice for the id.
    void SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    // Empties the queue; the line on screen stays.
    void ClearSubtitles();
    void ResetWindow() override;
    // Closes only once no line is playing and none waits.
    void CloseWindow() override;
    // The back key never closes subtitles.
    void Back() override {}

    // Appends a line whose voice still plays and carries a clip, once per token, then moves on.
    void AddSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    // Keeps the current line while its voice plays; else shows the next queued one, or closes.
    void NextSubtitle();
    // Makes a voice line the current one: font, text, key, segments, place; opens the window.
    void SubtitleInit(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    // The clip's subtitle text, localised when localisation is on; empty when it has none.
    static std::string GetSubtitleText(const PlotloomData::MonologueClip* clip);
    // The localisation sheet of the clip's audio project, empty without one.
    static std::string GetLocalizedTextSheet(const PlotloomData::MonologueClip* clip);
    // The printed size of the text on one unbounded row (x the width, y the height).
    QuorvEngine::Vector2 CalculateTextSize(const std::string& text);
    // A split line is redone in the new language; an unsplit one follows its key by itself.
    void OnLanguageChanged();
    // Reads the three subtitle preferences and applies them here.
    void RefreshSubtitleSettings();
    void UpdateSubtitleOverlay();
    void ShowSkip(bool show);
    // The skip sprite shows the skip input's glyph of the current control scheme.
    void SetControlType();
    void EnableSkip(bool enable);
    ZaltAudioManager::PlayToken* GetCurrentVoice() const { return m_currentVoice; }
    uint32_t GetCurrentVoiceID() const { return m_currentTokenID; }

    // Queued lines and the ids their voices were started under, kept in step.
    std::deque<ZaltAudioManager::PlayToken*> m_audioVoices;
    std::deque<uint32_t> m_audioVoicesID;
    // The line whose subtitle is shown.
    ZaltAudioManager::PlayToken* m_currentVoice = nullptr;
    uint32_t m_currentTokenID = 0;
    std::string m_subtitleText;
    int32_t m_defaultSubtitleWidth = 847;
    int32_t m_defaultSubtitleHeight = 102;

    // Shows the text over everything else the window would show; empty text clears the label and
    // closes the window. The same text again changes nothing.
    void ForceOverrideSubtitle(const std::string& text);
    const std::string& forcedSubtitle() const { return m_forcedSubtitle; }

    // Dialogue options are up: the line moves out of their way.
    bool IsUnderDialog() const { return m_isUnderDialog; }
    void SetIsUnderDialog(bool value);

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

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The voice the current line still holds, or none once it ended or was reused.
    ZaltAudioVoice* CurrentVoice() const;
    void RecordDefaultSize();
    // The label's text without writing an unchanged one again.
    void ShowText(const std::string& text);

    std::string m_forcedSubtitle;
    bool m_isUnderDialog = false;
    bool m_sizeRecorded = false;
};
