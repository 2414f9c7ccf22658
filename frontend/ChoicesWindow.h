#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "online/NetworkManager.h"
#include "online/client/ResponseContext.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class ButtonTweener;
class CTweenResetter;
class ChoiceOptionUI;
class OmbrelUiLabel;
namespace QuorvEngine {
class Entity;
class TweenPosition;
class UIPanel;
class UIRawImage;
class UISprite;
class UITable;
}  // namespace QuorvEngine

// One choice of an episode: its picture, one row per option and the story variables that record it.
class ChoiceResultsUI : public QuorvEngine::Component
{
    QUORV_TYPE(ChoiceResultsUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_texture;
    std::vector<QuorvEngine::Ref<ChoiceOptionUI>> m_options;
    QuorvEngine::Ref<QuorvEngine::UITable> m_optionsTable;
    std::vector<std::string> m_variables = std::vector<std::string>(1);

    // Marks the player's option from the current game state and shows the shares, made to add up to
    // 100 once any share is known.
    void Setup(bool showWorld);
    void ShowStats(bool showWorld);
    void HidePercent();
    void ShowPercent();

protected:
    bool TakesFrameSteps() const override { return false; }
};

// One panel of an episode (its major or its minor choices).
class ChoicesResultsUI : public QuorvEngine::Component
{
    QUORV_TYPE(ChoicesResultsUI, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<ChoiceResultsUI>> m_choices;

    void Setup(bool showWorld);
    void ShowStats(bool showWorld);
    void HidePercent();
    void ShowPercent();
    // Every row whose tag is the fact id takes the rate; a rate outside 0 < x < 100 counts as 0.
    // False when the rate is not a number.
    bool SetWorldPercent(std::string_view factId, std::string_view rate);
    bool SetFriendPercent(std::string_view factId, std::string_view rate);

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    bool SetPercent(std::string_view factId, std::string_view rate, bool world);
};

// The window "ChoicesWindow": the player's choices of one episode beside the shares of all players
// (world view) or of the player's friends, whole percentages from the online statistics.
class ChoicesWindow : public CModalWindow
{
    QUORV_TYPE(ChoicesWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "ChoicesWindow";
    static constexpr int32_t c_maxRefreshRequests = 10;
    static constexpr float c_maxRefreshRequestsRollingDuration = 300.0f;
    static constexpr int32_t c_retryAttempts = 3;

    // ---- template ----
    std::vector<QuorvEngine::Ref<ChoicesResultsUI>> m_majorChoices;
    std::vector<QuorvEngine::Ref<ChoicesResultsUI>> m_minorChoices;
    QuorvEngine::Ref<QuorvEngine::Entity> m_refreshing;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_worldIcon;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_friendsIcon;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeTitle;
    // 0 major, 1 minor, 2 world, 3 friends, 4 back (main menu only), 5 exit (elsewhere).
    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<ButtonTweener> m_tabLeftButton;
    QuorvEngine::Ref<ButtonTweener> m_tabRightButton;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_pcLeft;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_pcRight;
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_scrollingPanel;
    QuorvEngine::Ref<CTweenResetter> m_scrollingTweenReset;
    QuorvEngine::Ref<QuorvEngine::TweenPosition> m_scrollingTween;
    QuorvEngine::Ref<OmbrelUiLabel> m_scrollingLabel;
    float m_scrollSpeed = 0.008f;

    // ---- state ----
    bool m_checkingHXServer = false;
    bool m_waitingOnHXREsponse = false;
    QuorvEngine::Event<> OnExitWindow;
    int32_t m_currentEpisode = 0;
    int32_t m_currentMax = 0;
    int32_t m_retryAttempts = c_retryAttempts;
    bool m_inMajorChoices = true;
    bool m_inWorldStats = true;
    bool m_showArrows = true;
    // Real-time stamps of recent refreshes, ascending; capacity kept so the frame step allocates nothing.
    std::vector<float> m_refreshRequests;
    bool m_canRequestNewRefresh = true;

    int32_t CurrentEpisodeNumber() const { return m_currentEpisode + 1; }
    static ChoicesWindow* Find();

    // ---- buttons ----
    void MajorChoicesPressed() { ShowMajorChoices(); }
    void MinorChoicesPressed() { ShowMinorChoices(); }
    void WorldStatsPressed();
    void FriendsStatsPressed();
    void PreviousEpisodePressed();
    void NextEpisodePressed();
    void RefreshPressed();
    void BackPressed() { Back(); }
    void ExitPressed();
    void FacebookPressed() {}
    void TwitterPressed() {}

    void ChangeEpisode(int32_t index);
    void OnScrollMessageFinished();
    void CheckLoggedIn(bool refresh);
    void Setup();
    void ShowMajorChoices();
    void ShowMinorChoices();
    void UpdateStats(bool refresh);
    void CheckConnection(bool showRefreshing);
    void CheckHXServer();
    void HXServerOnlineCB(const Kelvane::ResponseContextPtr& response);
    void HandleConnectionStateChanged(NetworkManager::NetworkState state);
    void ConnectionCallback(bool success, bool serverFailure);
    void SetScrollingActive(bool active);
    void SetControlType();
    void OnGetWorldChoices(const Kelvane::ResponseContextPtr& response);
    void OnGetFriendChoices(const Kelvane::ResponseContextPtr& response);

    // ---- window hooks ----
    void OnOpen() override;
    void ResetWindow() override;
    void _Close() override;
    void UpdateAcceptingInput() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPanel(bool major);
    void OnStatistics(const Kelvane::ResponseContextPtr& response, bool world);
    ChoicesResultsUI* Panel(const std::vector<QuorvEngine::Ref<ChoicesResultsUI>>& panels) const;
    Kelvane::ResponseCallback Callback(void (ChoicesWindow::*method)(const Kelvane::ResponseContextPtr&));
};
