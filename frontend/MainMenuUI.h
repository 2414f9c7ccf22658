#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/master/GameMaster.h"
#include "online/NetworkManager.h"
#include "ui/widgets/ButtonTweener.h"

class BottomRightButtons;
class ButtonMenu;
class ButtonTweener;
class CTweenResetter;
class HalvardAccountUI;
class MainMenuWindow;
class OmbrelUiLabel;

namespace Kelvane {
class ResponseContext;
}

namespace QuorvEngine {
class TweenPosition;
class UIPanel;
class UITable;
}  // namespace QuorvEngine

// The main menu panel inside the main-menu window: the main buttons (play, extras, settings, the
// member account, quit), the option strip, the news ticker and the version, profile and save-slot
// labels. The window sets it up each time the player arrives at the main menu.
class MainMenuUI : public QuorvEngine::Component
{
    QUORV_TYPE(MainMenuUI, QuorvEngine::Component)

public:
    static constexpr std::string_view c_saveSlotKeyPrefix = "SETTINGS_UI_SAVEGAME_";
    // Age (s) after which a successful ping of the online service is repeated.
    static constexpr double c_serverRefreshConnectionTime = 5.0 * 60.0;
    static constexpr float c_loadedConfigsDelay = 2.0f;

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_scrollingPanel;
    QuorvEngine::Ref<CTweenResetter> m_scrollingTweenReset;
    QuorvEngine::Ref<QuorvEngine::TweenPosition> m_scrollingTween;
    QuorvEngine::Ref<QuorvEngine::UITable> m_topRightTable;
    QuorvEngine::Ref<ButtonTweener> m_exitButton;
    QuorvEngine::Ref<OmbrelUiLabel> m_scrollingLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_versionLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_profileLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_saveSlotLabel;
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<MainMenuWindow> m_window;
    // The member-account panel the layout puts behind the account entry; opened by that entry's
    // action once the main buttons are cleared for it, closed by back or a return to the menu.
    QuorvEngine::Ref<HalvardAccountUI> m_accountPanel;

    // The menu shows a running download: the install resumes when episode selection next opens.
    bool m_downloading = false;
    // A menu to open as soon as its window exists.
    GameMaster::eReturnToMenuOptions m_menuToOpen = GameMaster::eReturnToMenuOptions::kNone;
    // Seconds of ticker movement per unit of width.
    float m_scrollSpeed = 0.008f;
    // The ping state lasts across visits to the menu.
    bool m_HXserverCheckAlreadyPerformed = false;
    bool m_serverCheckSucceeded = true;
    // Real time (s) of the last ping answer; the lowest value before the first.
    double m_lastServerCheckTime = std::numeric_limits<double>::lowest();
    bool m_checkingHXServer = false;
    // Network changes count only once the panel has been up for a moment.
    bool _isLoadedConfigsFlag = false;

    // The ticker's localisation key or literal text; setting one clears the other.
    static inline std::string m_scrollingTextKey = "INFOCAST_DEFAULT";
    static inline std::string m_scrollingText;
    static const std::string& ScrollingTextKey() { return m_scrollingTextKey; }
    static void SetScrollingTextKey(const std::string& key);
    static const std::string& ScrollingText() { return m_scrollingText; }
    static void SetScrollingText(const std::string& text);
    static void UpdateScrollingText();
    void UpdateScrollingTextInternal();

    // Prepares the panel each time the main menu is entered.
    void Setup();
    void Reopen();
    void ResetView();
    // The button list and the window's title image together.
    void ShowButtons(bool visible);
    void UpdateAcceptingInput(bool accepting);
    // The save-slot label: the localised "SETTINGS_UI_SAVEGAME_" plus the current slot + 1.
    void UpdateSaveSlotLabel();

    // ---- button actions ----
    // Hides the main buttons and opens episode selection; before the window exists it is retried
    // every frame.
    void OpenEpisodeSelect();
    // Hides the main buttons and opens the scene selection window.
    void SetupEpisodeSelect();
    // Hides the main buttons, opens the extras window and shows the select option.
    void OpenExtras();
    void OpenSettings();
    void BackPressed();
    // Asks whether to quit.
    void ExitGame();
    void CancelQuit();
    void ConfirmQuit();

    // The news ticker shows its default text, or today's when online.
    void UseDefaultInfoCastText(bool useDefault);
    // Restarts the ticker movement for its text, or hides an empty ticker.
    void NextNews();
    void SetOptions(bool showPrevious, bool showNext, bool showSelect, bool showExit, std::string_view selectTextKey, bool alsoShow);
    // Pings the online service unless a ping runs or one was made already.
    void CheckHXServer();
    void HXServerOnlineCB(const std::shared_ptr<Kelvane::ResponseContext>& response);
    void HandleConnectionStateChanged(NetworkManager::NetworkState state);
    void OnDisconnectWindowAccept();
    // The member account action.
    void HalvardonAccount();
    void ExitPressed();
    void ShowOptions();
    void HideOptions();
    void SelectPressed() {}
    void PreviousPressed() {}
    void NextPressed() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Sets the flag once the panel has been up for c_loadedConfigsDelay seconds.
    bool UpdateLoadedConfigFlag();
    double m_createdAt = 0.0;
    // The ticker's default text, with the platform network's name filled in.
    static std::string DefaultInfoCastText();
    void SetTickerText(const std::string& text);
    void ShowUnableToConnect();
};

// A button of the play sub-menu; its actions have no effect here.
class PlayMenuUI : public ButtonTweener
{
    QUORV_TYPE(PlayMenuUI, ButtonTweener)

public:
    void Chosen() override;
    void PlayInCollectable() {}
    void RestartFromSlot(int32_t /*slot*/) {}
};
