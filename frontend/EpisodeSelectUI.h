#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "audio/ZaltMovieManager.h"

class ButtonMenu;
class ButtonTweener;
class CUIEventReceiver;
class EpisodeButton;
class LoadLevel;
class OmbrelUiLabel;
class SceneSelectionWindow;

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData

namespace QuorvEngine {
class Transform;
class UIScrollView;
}  // namespace QuorvEngine

// The episode list of the scene-selection window: a carousel of episode buttons and, for the
// selected episode, the action buttons its play and install state allow. Its actions are the road
// into play: they prepare the game state, make the episode's level current and switch to it.
class EpisodeSelectUI : public QuorvEngine::Component
{
    QUORV_TYPE(EpisodeSelectUI, QuorvEngine::Component)

public:
    // The action buttons of m_buttonMenu by index; the template binds each to its action.
    enum eActionButton : int32_t
    {
        kContinue = 0,
        kReplay = 1,
        kStart = 2,
        kCollectorMode = 3,
        kInstall = 4,
        kUninstall = 6,
    };

    static constexpr std::string_view c_comingSoonText = "Coming Soon";
    static constexpr std::string_view c_comingSoonKey = "SCENESELECTION_CODE_COMING_SOON";
    static constexpr std::string_view c_finishPreviousKey = "SCENESELECTION_CODE_FINISH_PREVIOUS";

    // ---- template ----
    QuorvEngine::Ref<ButtonMenu> m_buttonMenu;
    QuorvEngine::Ref<ButtonMenu> m_episodeButtons;
    std::vector<QuorvEngine::Ref<EpisodeButton>> m_episodes;
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_episodesCenterOnChild;
    QuorvEngine::Ref<SceneSelectionWindow> m_window;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeStatus;
    QuorvEngine::Ref<ButtonTweener> m_bonusButton;
    QuorvEngine::Ref<CUIEventReceiver> m_leftArrow;
    QuorvEngine::Ref<CUIEventReceiver> m_rightArrow;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_scrollView;

    // ---- state ----
    int32_t m_currentPage = -1;
    int32_t m_lastPageNum = 1;

    // Fills the carousel, once.
    void InitEpisodes() { SetupPage(0); }
    // The window shows the list: the action table is laid out and the current episode centred.
    void Setup();
    // Selects the button of the first catalogue episode with that number.
    void SetEpisode(int32_t episodeNumber);
    // The main set-up: the action buttons and status line for the episode (none: coming soon).
    void SetEpisode(BrimorData::EpisodeObject* episode);
    // The carousel has one page, filled on the first call; true only then.
    bool SetupPage(int32_t page);
    void CenterOnEpisode(int32_t number);
    void UpdateArrows();
    void SetOnlineButtonsEnabled(bool enabled);
    void UpdateTexture(BrimorData::EpisodeObject* episode);
    void SetCurrEpisodeDownloadPercent(std::string_view /*contentId*/, float /*percent*/) {}
    void EpisodeHighlighted(EpisodeButton* button, bool fromMouse);
    void UpdateAcceptingInput(bool accepting);
    void Back();
    void SetControlType() {}
    // Starts an episode from its first level without a reset or checkpoint; false when it cannot.
    bool StartEpisode(BrimorData::EpisodeObject* episode);
    // The current episode's level of the current checkpoint's scene, or none.
    BrimorData::LevelObject* GetCurrentLevel(bool continuePressed) const;
    bool EpisodeTrailerExists(const BrimorData::EpisodeObject& episode) const;
    // The content id of the current episode: "E1" to "E4", else empty.
    std::string CurrentContentId() const;

    // ---- actions ----
    void ContinuePressed();
    void RestartPressed();
    void PlayPressed();
    void PlayCheatButton();
    void CollectorModePressed();
    void InstallPressed();
    void InstallConfirmed();
    void UninstallPressed();
    void PlayWhileDownloadingPressed();
    void EpisodeTrailerPressed();
    void EpisodeChoicesPressed();
    void LeftPressed() { CenterOnEpisode(1); }
    void RightPressed() { CenterOnEpisode(4); }
    void LeftClicked();
    void RightClicked();

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }

private:
    SceneSelectionWindow* Window() const;
    void ShowAction(int32_t index, bool visible);
    void SetStatus(std::string_view text, std::string_view key);
    void SetInstallLabel(std::string_view text, std::string_view key);
    static void LogOffer(const BrimorData::EpisodeObject& episode, const bool (&shown)[7], bool partial, bool earlierUnfinished);
    void SetActionKey(int32_t index, std::string_view key);
    // Starts the level as the start action does; false when it cannot be loaded.
    bool PlayLevel(BrimorData::LevelObject* level, bool resetState);
    void ShowUnavailablePopup() const;
    void CloseMenus() const;

    // The trailer's one-entry queue, kept while the movie window plays it.
    ZaltMovieManager::MovieQueue m_trailer;
};
