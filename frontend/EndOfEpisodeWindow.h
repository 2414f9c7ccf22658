#pragma once

#include <cstdint>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltMovieManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"
#include "frontend/ChoicesWindow.h"
#include "ui/windows/CWindow.h"

class ButtonMenu;
class CreditsUI;
class EndOfEpisodeWindow;
class MovieWindow;
class OmbrelUiLabel;
namespace BrimorData {
class EpisodeObject;
}
namespace QuorvEngine {
class UIRawImage;
}

// The panel at the very end of an episode: the next episode's key art and title, what the player can
// do next, and (when the next episode can start at once) a countdown into it.
class NextEpisodeUI : public QuorvEngine::Component
{
    QUORV_TYPE(NextEpisodeUI, QuorvEngine::Component)

public:
    enum class eNextEpisodeMenuState : int32_t
    {
        kLastEpisodeStateHasEbbmark = 0,
        kLastEpisodeStateNoEbbmark = 1,
        kHasEpisodeState = 2,
        kDoesNotHaveEpisodeState = 3,
        kEpNotReleasedState = 4,
        kEpNotDownloadedState = 5,
    };
    QUORV_DECLARE_NESTED_TYPE(eNextEpisodeMenuState)

    // Entries of the button menu by index; the others stay hidden.
    static constexpr int32_t c_downloadEntry = 2;
    static constexpr int32_t c_startEntry = 4;
    static constexpr int32_t c_collectorEntry = 5;
    static constexpr int32_t c_episodeMenuEntry = 6;
    static constexpr float c_continueTime = 10.0f;
    static constexpr std::string_view c_timerTextKey = "NEXT_EPISODE_CODE_SUB_TIMER";
    static constexpr std::string_view c_timerNumberMarkup = "[TIMER]";
    static constexpr float c_keyArtHeight = 768.0f;

    eNextEpisodeMenuState m_state = eNextEpisodeMenuState::kEpNotReleasedState;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_keyArtBG;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeTitle;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeSubLabel;
    QuorvEngine::Ref<ButtonMenu> m_buttonMenu;
    EndOfEpisodeWindow* m_window = nullptr;
    CTimer m_timer;
    BrimorData::EpisodeObject* m_nextEpisode = nullptr;

    void Init(EndOfEpisodeWindow* window);
    // The next episode's art and title, the state's entries, the panel shown.
    void Setup();
    void SetupMenus();
    void ShowButtons(bool download, bool start, bool collector, bool episodeMenu);
    // The control scheme changed: nothing to redo.
    void SetControlType() {}
    // The countdown text with the seconds left.
    static std::string TimerText(float secondsLeft);

protected:
    void Update() override;
    void OnDestroy() override;
};

// The window "EndOfEpisodeWindow": after an episode's last scene it runs the credits roll, the
// statistics of the player's major choices, the next episode's teaser and finally the next-episode
// panel, in that order.
class EndOfEpisodeWindow : public COverlayWindow
{
    QUORV_TYPE(EndOfEpisodeWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "EndOfEpisodeWindow";
    static constexpr std::string_view c_choicesWindowName = "ChoicesWindow";
    static constexpr const char* c_e1Teaser = "E1S11_ComingSoonLength720p.usm";
    static constexpr const char* c_e2Teaser = "E2_S07_NextTimeOnVmRQzT_Ep3_1080p30.usm";
    static constexpr const char* c_e3EndingA = "E3_S09K_A.usm";
    static constexpr const char* c_e3EndingB = "E3_S09K_B.usm";
    static constexpr const char* c_e3Epilogue = "E3_S09L.usm";
    static constexpr int32_t c_intimacyThreshold = 8;
    static constexpr float c_teaserFade = 3.0f;
    static constexpr float c_endingCrossFade = 0.25f;

    enum class eEndSequenceState : int32_t
    {
        kStart = 0,
        kCredits = 1,
        kChoices = 2,
        kTeaser = 3,
        kNextEpisode = 4,
        kFinished = 5,
    };
    QUORV_DECLARE_NESTED_TYPE(eEndSequenceState)

    eEndSequenceState m_state = eEndSequenceState::kStart;
    CreditsUI* m_creditsUI = nullptr;
    QuorvEngine::Ref<ChoicesWindow> m_choiceWindow;
    MovieWindow* m_movieWindow = nullptr;
    QuorvEngine::Ref<NextEpisodeUI> m_nextEpisode;

    bool DarkenBackground() const override { return true; }
    void OnOpen() override;
    void CloseWindow() override;
    void Back() override;

    void ShowCredits();
    // The third episode's ending movie has ended: the roll waits for its song.
    void Episode3Ending(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    void ShowChoices();
    void ShowTeaser();
    void ShowNextEpisodePrompt();
    void EpisodeMenuPressed();
    void CollectorModePressed();
    void StartEpisodePressed();
    void ViewTrailerPressed() {}
    void DownloadPressed() {}
    // Cleans up the credits (the player's data was refreshed).
    void CleanupWindow();

    // The third episode's ending by the story's intimacy counter and kiss.
    static const char* Episode3EndingMovie(int32_t intimacy, int32_t kissed);
    // The teaser queue of the episode; empty for an episode without one.
    static ZaltMovieManager::MovieQueue TeaserQueue(int32_t episode, int32_t intimacy, int32_t kissed);

    // The ending song handed over by the movie player.
    ZaltAudioManager::PlayToken* m_endingTrack = nullptr;
    uint32_t m_endingTrackID = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    int32_t CurrentEpisode() const;
    bool m_waitingForChoices = false;
};
