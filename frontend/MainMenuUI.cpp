/*
 * Drives the main menu panel: its buttons, the option strip in the corner, the news ticker, the
 * server reachability check and the way into the other windows. Setup does the full opening, while
 * Reopen only restores the view. Connection changes arrive through a delegate held from Start to
 * OnDestroy and feed both the ticker and the server check, whose reply comes back later in a
 * callback. Flags on the panel carry state between these paths: one pair keeps server checks from
 * overlapping or repeating, and a pending menu request is retried from Update until its window
 * exists. Windows, managers and widgets are looked up at each use and tested for null, so a
 * missing one skips its step.
 */
#include "frontend/MainMenuUI.h"

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "online/BrimorOmbrelytics.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/ResponseContext.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/TickerScroll.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/HalvardAccountUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MainMenuUI, "MainMenuUI", QuorvEngine::Component)
{
    // The strings are separate from the C++ identifiers: renaming a member leaves its registered
    // name as it was, and code or data using that name has to be changed along with the string.
    type.Field("m_scrollingLabel", &MainMenuUI::m_scrollingLabel);
    type.Field("m_versionLabel", &MainMenuUI::m_versionLabel);
    type.Field("m_profileLabel", &MainMenuUI::m_profileLabel);
    type.Field("m_saveSlotLabel", &MainMenuUI::m_saveSlotLabel);
    type.Field("m_buttons", &MainMenuUI::m_buttons);
    type.Field("m_options", &MainMenuUI::m_options);
    type.Field("m_window", &MainMenuUI::m_window);
    type.Field("m_accountPanel", &MainMenuUI::m_accountPanel);
    type.Field("m_scrollingPanel", &MainMenuUI::m_scrollingPanel);
    type.Field("m_scrollingTweenReset", &MainMenuUI::m_scrollingTweenReset);
    type.Field("m_scrollingTween", &MainMenuUI::m_scrollingTween);
    type.Field("m_topRightTable", &MainMenuUI::m_topRightTable);
    type.Field("m_exitButton", &MainMenuUI::m_exitButton);
    type.Field("m_scrollSpeed", &MainMenuUI::m_scrollSpeed);
    type.Message("OpenEpisodeSelect", &MainMenuUI::OpenEpisodeSelect);
    type.Message("SetupEpisodeSelect", &MainMenuUI::SetupEpisodeSelect);
    type.Message("OpenExtras", &MainMenuUI::OpenExtras);
    type.Message("OpenSettings", &MainMenuUI::OpenSettings);
    type.Message("HalvardonAccount", &MainMenuUI::HalvardonAccount);
    type.Message("ExitPressed", &MainMenuUI::ExitPressed);
    type.Message("ShowOptions", &MainMenuUI::ShowOptions);
    type.Message("HideOptions", &MainMenuUI::HideOptions);
    type.Message("CancelQuit", &MainMenuUI::CancelQuit);
    type.Message("ConfirmQuit", &MainMenuUI::ConfirmQuit);
    type.Message("SelectPressed", &MainMenuUI::SelectPressed);
    type.Message("PreviousPressed", &MainMenuUI::PreviousPressed);
    type.Message("NextPressed", &MainMenuUI::NextPressed);
    type.Message("ExitGame", &MainMenuUI::ExitGame);
}

QUORV_REGISTER_TYPE(PlayMenuUI, "PlayMenuUI", ButtonTweener) {}

namespace {

// The window set on the panel wins, and the look-up by name is the fallback. The result can still
// be null when there is no window manager or no such window, so callers test it.
MainMenuWindow* OwningWindow(const MainMenuUI& panel)
{
    if (panel.m_window)
        return panel.m_window.get();
    CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
}

void ShowLabel(const QuorvEngine::Ref<OmbrelUiLabel>& label, bool visible)
{
    if (label)
        label->entity()->SetActive(visible);
}

// Null when there is no game master or it holds no network manager. Callers differ in what they
// make of that: the ticker goes on as if online, while accepting the disconnect popup then does
// nothing.
NetworkManager* Network()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_networkManager.get() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. With "[Network] news" and "ABC" the match at 0 gives "ABC news" and the next
// search starts at 3. The pattern must not be empty: an empty one matches at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// ---- life ----

void MainMenuUI::Awake()
{
    // The panel spends most of its life hidden behind the title, where a routine would stop: the flag
    // is read off the scaled clock instead.
    m_createdAt = QuorvEngine::Time::timeAsDouble();
    if (m_exitButton)
        m_exitButton->entity()->SetActive(false);
}

void MainMenuUI::Start()
{
    // The registration answers at once with the current state, which the flag still ignores.
    if (NetworkManager* network = Network())
        network->AddConnectionStateChangedDelegate(this, [this](NetworkManager::NetworkState state) { HandleConnectionStateChanged(state); });
}

// The delegate from Start captured a raw pointer to this panel. Handing over an empty one under
// the same owner replaces it, so a later state change does not call into a destroyed object.
void MainMenuUI::OnDestroy()
{
    if (NetworkManager* network = Network())
        network->AddConnectionStateChangedDelegate(this, {});
}

// A latch: once the delay since Awake has passed it stays true. Nothing counts down in the
// background; the time is compared when the method is called, so the first connection change after
// the delay is also the one that sets the flag.
bool MainMenuUI::UpdateLoadedConfigFlag()
{
    if (!_isLoadedConfigsFlag && QuorvEngine::Time::timeAsDouble() - m_createdAt >= c_loadedConfigsDelay)
        _isLoadedConfigsFlag = true;
    return _isLoadedConfigsFlag;
}

// Retries an episode selection that could not open because its window did not exist yet.
// OpenEpisodeSelect resets the request when it succeeds, which ends the retries.
void MainMenuUI::Update()
{
    if (m_menuToOpen == GameMaster::eReturnToMenuOptions::kEpisodeSelect)
        OpenEpisodeSelect();
}

void MainMenuUI::Setup()
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        audio->startAllSounds();
        // Music and ambience start only if they are not already playing, so opening the menu again
        // does not layer a second copy. The token IDs live in BrimorUI rather than in this panel,
        // and each is passed back in at the next start.
        if (!audio->isSoundPlaying(BrimorUI::GetCurrentMenuMusic()))
            BrimorUI::s_menuMusicTokenID = audio->PlaySound(BrimorUI::GetCurrentMenuMusic(), BrimorUI::s_menuMusicToken,
                                                            BrimorUI::s_menuMusicTokenID, 0, 0.3f, false);
        if (!audio->isSoundPlaying(BrimorUI::GetCurrentAmbientSound()))
            BrimorUI::s_menuAmbienceTokenID = audio->PlaySound(BrimorUI::GetCurrentAmbientSound(), BrimorUI::s_menuAmbienceToken,
                                                               BrimorUI::s_menuAmbienceTokenID, 0, 0.5f, false);
    }
    // A good result is reused until it is older than the refresh interval, whereas a failed one is
    // checked again at every opening. The flag has to be cleared before CheckHXServer, which
    // otherwise returns at once.
    if (!m_serverCheckSucceeded || QuorvEngine::Time::RealTime() - m_lastServerCheckTime > c_serverRefreshConnectionTime)
        m_HXserverCheckAlreadyPerformed = false;
    CheckHXServer();
    ResetView();
    UseDefaultInfoCastText(!OmbrelUserManager::HasValidUser());
    NextNews();
    if (m_versionLabel)
    {
        const GameMaster* master = GameMaster::Instance();
        const std::string version = GameMaster::GAME_VERSION();
        if (m_versionLabel->text() != version)
            m_versionLabel->SetText(version);
        // The version shows when debug options are allowed, and also when there is no game master
        // to ask.
        ShowLabel(m_versionLabel, master == nullptr || master->IsAllowDebugOptions());
    }
    UpdateSaveSlotLabel();
    SetOptions(false, false, true, false, "GLOBAL_UI_SELECT", true);
    if (m_options)
    {
        // SetOptions turns button 3 on whatever its arguments are, so hiding it has to come after
        // that call.
        m_options->SetVisible(3, false, true);
        if (m_options->m_buttons.size() > 2)
            if (ButtonTweener* select = m_options->m_buttons[2].get())
                select->m_hideOnPC = true;
        m_options->SetVisible(2, true, false);
    }
    entity()->SetActive(true);
    if (m_topRightTable)
        m_topRightTable->Reposition();
    if (MainMenuWindow* window = OwningWindow(*this))
        window->UpdateProfileName();
    UpdateScrollingTextInternal();
}

// Slots count from 0 and the text keys from 1, so slot 0 looks up the prefix followed by "1" and
// slot 2 the prefix followed by "3". Without a game master or game state manager the label falls
// back to slot 0.
void MainMenuUI::UpdateSaveSlotLabel()
{
    if (!m_saveSlotLabel)
        return;
    const GameMaster* master = GameMaster::Instance();
    const int32_t slot = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->currentSlot() : 0;
    const std::string text = OmbrelLanguage::Get(std::string(c_saveSlotKeyPrefix) + std::to_string(slot + 1));
    if (m_saveSlotLabel->text() != text)
        m_saveSlotLabel->SetText(text);
}

// The light way back to the menu: unlike Setup it starts no sound, asks for no server check and
// leaves the option strip as it is.
void MainMenuUI::Reopen()
{
    ResetView();
    if (m_buttons)
        m_buttons->RepositionTable();
    UpdateScrollingTextInternal();
}

// Shared by Setup, Reopen and the way back from the account panel. It touches only the view, so a
// caller that also needs the option strip changed must call SetOptions itself.
void MainMenuUI::ResetView()
{
    if (m_accountPanel)
        m_accountPanel->entity()->SetActive(false);
    ShowLabel(m_profileLabel, false);
    if (m_scrollingTweenReset)
        m_scrollingTweenReset->EnableTween(false);
    ShowButtons(true);
    entity()->SetActive(true);
}

// The flags map to strip buttons 0 previous, 1 next, 2 select and 4 exit. Button 3 has no flag and
// is switched on each time, so a caller that wants it hidden does so afterwards. The select text
// is set even while that button is hidden, and a strip with fewer than three buttons skips it.
void MainMenuUI::SetOptions(bool showPrevious, bool showNext, bool showSelect, bool showExit, std::string_view selectTextKey,
                            bool alsoShow)
{
    if (!m_options)
        return;
    if (alsoShow)
        m_options->Show();
    m_options->SetVisible(0, showPrevious, false);
    m_options->SetVisible(1, showNext, false);
    m_options->SetVisible(2, showSelect, false);
    if (m_options->m_buttons.size() > 2)
        if (ButtonTweener* select = m_options->m_buttons[2].get(); select != nullptr && select->m_label)
            select->m_label->SetTextKey(std::string(selectTextKey));
    m_options->SetVisible(3, true, false);
    m_options->SetVisible(4, showExit, true);
}

void MainMenuUI::ShowOptions()
{
    if (m_options)
        m_options->Show();
}

void MainMenuUI::HideOptions()
{
    if (m_options)
        m_options->Hide();
}

// Returns to the main menu rather than quitting, which goes through ExitGame. Closing comes first,
// because the other order would close the menu window that was just opened.
void MainMenuUI::ExitPressed()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        windows->CloseAllWindows();
        windows->OpenWindow(MainMenuWindow::c_windowName, false);
    }
}

// The title image belongs to the window, not to this panel, and is switched together with the
// buttons so that neither stays behind a window opened over the menu.
void MainMenuUI::ShowButtons(bool visible)
{
    if (m_buttons)
        m_buttons->entity()->SetActive(visible);
    if (MainMenuWindow* window = OwningWindow(*this); window != nullptr && window->m_titleImage)
        window->m_titleImage->SetActive(visible);
}

void MainMenuUI::UpdateAcceptingInput(bool accepting)
{
    if (m_buttons)
        m_buttons->UpdateAcceptingInput(accepting);
    if (m_options)
        m_options->UpdateAcceptingInput(accepting);
}

void MainMenuUI::OpenEpisodeSelect()
{
    // The per-frame retry is the same request, recorded once.
    if (m_menuToOpen != GameMaster::eReturnToMenuOptions::kEpisodeSelect)
        CallRecorder::Record("MainMenuUI.OpenEpisodeSelect");
    CWindowManager* windows = CWindowManager::Singleton();
    auto* scenes = windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
    if (scenes == nullptr)
    {
        // Remembers the request for Update to repeat. The buttons are still visible here, because
        // they are hidden only once the window has been found, so the player is not left with an
        // empty menu while waiting.
        m_menuToOpen = GameMaster::eReturnToMenuOptions::kEpisodeSelect;
        return;
    }
    ShowButtons(false);
    scenes->OpenWindow(false);
    scenes->OpenEpisodeSelect();
    m_menuToOpen = GameMaster::eReturnToMenuOptions::kNone;
    if (m_downloading)
    {
        if (scenes->m_episodeSelect)
            scenes->m_episodeSelect->InstallPressed();
        // The install press is a one-time request: it is dropped after this opening even if the
        // window has no episode panel to receive it.
        m_downloading = false;
    }
}

// Opens the scene selection window only. Unlike OpenEpisodeSelect it does not go on to the episode
// list, and a missing window manager is not retried.
void MainMenuUI::SetupEpisodeSelect()
{
    CallRecorder::Record("MainMenuUI.SetupEpisodeSelect");
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow(SceneSelectionWindow::c_windowName, false);
}

void MainMenuUI::OpenExtras()
{
    CallRecorder::Record("MainMenuUI.OpenExtras");
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("ExtrasWindow", false);
    SetOptions(false, false, true, false, "GLOBAL_UI_SELECT", true);
}

void MainMenuUI::OpenSettings()
{
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("SettingsWindow", false);
    if (m_options)
        m_options->Hide();
}

// The cases are tried in order and the first match ends the call. An open settings window makes
// this panel ignore Back, an open extras window gets it passed on, the account panel is closed,
// and only with none of these does Back lead to the quit question.
void MainMenuUI::BackPressed()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows != nullptr && windows->IsWindowOpen("SettingsWindow"))
        return;
    if (windows != nullptr && windows->IsWindowOpen("ExtrasWindow"))
    {
        if (CWindow* extras = windows->GetWindow("ExtrasWindow"))
            extras->Back();
        return;
    }
    // Back leaves the account panel for the main buttons rather than asking to quit.
    if (m_accountPanel && m_accountPanel->entity()->activeSelf())
    {
        CommonTools::Output::Msg("MainMenuUI: back from the account panel");
        ResetView();
        SetOptions(false, false, true, false, "GLOBAL_UI_SELECT", true);
        return;
    }
    ExitGame();
}

// Only asks; the application quits when the popup's confirm callback reaches ConfirmQuit. Without
// a UI manager no question appears and nothing quits. The fixed English texts serve the case where
// localization is switched off.
void MainMenuUI::ExitGame()
{
    CUIManager* ui = CUIManager::Instance();
    if (ui != nullptr)
    {
        if (OmbrelLanguage::s_useLocalization)
            ui->EnableLocalizedPopup("GLOBAL_CODE_QUIT", "GLOBAL_CODE_QUITMSG", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
                                     [this] { ConfirmQuit(); }, [this] { CancelQuit(); }, eGameInput::kMenuSelect,
                                     eGameInput::kMenuBack, false, nullptr, false);
        else
            ui->EnablePopup("Quit?", "Quit game?", "Confirm", "Cancel", [this] { ConfirmQuit(); }, [this] { CancelQuit(); },
                            eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
    }
    if (m_options)
        m_options->Hide();
}

void MainMenuUI::CancelQuit()
{
    if (m_options)
        m_options->Hide();
}

void MainMenuUI::ConfirmQuit() { QuorvEngine::Application::Quit(); }

// Chooses between three sources: the filled-in default, the "unable to connect" text for any state
// other than Online, and otherwise the news requested from BrimorOmbrelytics. A missing network
// manager counts as the last case, not as offline.
void MainMenuUI::UseDefaultInfoCastText(bool useDefault)
{
    CallRecorder::Record(useDefault ? "MainMenuUI.UseDefaultInfoCastText true" : "MainMenuUI.UseDefaultInfoCastText false");
    const NetworkManager* network = Network();
    if (useDefault)
        SetTickerText(DefaultInfoCastText());
    else if (network != nullptr && network->CurrentNetworkState() != NetworkManager::NetworkState::Online)
        SetTickerText(OmbrelLanguage::Get("GLOBAL_CODE_MOBILE_UNABLE_TO_CONNECT"));
    else
        BrimorOmbrelytics::GetScrollText(true);
}

std::string MainMenuUI::DefaultInfoCastText()
{
    std::string text = OmbrelLanguage::Get("INFOCAST_DEFAULT");
    ReplaceAll(text, "[Network]", BrimorUI::GetNetworkString());
    return text;
}

// Writes to the label alone and leaves m_scrollingText and m_scrollingTextKey untouched, so the
// next UpdateScrollingTextInternal on this panel puts the stored text or key back in its place.
void MainMenuUI::SetTickerText(const std::string& text)
{
    if (m_scrollingLabel && m_scrollingLabel->text() != text)
        m_scrollingLabel->SetText(text);
}

// Key and literal text exclude each other: setting one clears the other, here and in
// SetScrollingText. UpdateScrollingTextInternal relies on that, since it applies both to the
// label.
void MainMenuUI::SetScrollingTextKey(const std::string& key)
{
    m_scrollingTextKey = key;
    m_scrollingText.clear();
    UpdateScrollingText();
}

void MainMenuUI::SetScrollingText(const std::string& text)
{
    m_scrollingText = text;
    m_scrollingTextKey.clear();
    UpdateScrollingText();
}

// The refresh goes to the panel held by the registered main menu window, which reads its own
// stored text and key. If the window or its panel does not exist yet, the values set here wait for
// the next Setup or Reopen.
void MainMenuUI::UpdateScrollingText()
{
    CWindowManager* windows = CWindowManager::Singleton();
    MainMenuWindow* window = windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
    if (window != nullptr && window->m_mainMenu)
        window->m_mainMenu->UpdateScrollingTextInternal();
}

void MainMenuUI::UpdateScrollingTextInternal()
{
    if (!m_scrollingLabel)
        return;
    // The default news names the network, which the label's own look-up of the key would leave as
    // its placeholder: it is shown filled in, as the menu's own default is.
    const bool defaultNews = m_scrollingTextKey == "INFOCAST_DEFAULT";
    const std::string text = defaultNews ? DefaultInfoCastText() : m_scrollingText;
    if (m_scrollingLabel->text() != text)
        m_scrollingLabel->SetText(text);
    // The key is emptied first and given back only for other news. For the default news it stays
    // empty, so the label keeps the text with the network name already filled in.
    m_scrollingLabel->SetTextKey(std::string());
    if (!defaultNews)
        m_scrollingLabel->SetTextKey(m_scrollingTextKey);
}

void MainMenuUI::NextNews()
{
    if (!m_scrollingLabel)
        return;
    RestartTickerScroll(m_scrollingPanel.get(), m_scrollingLabel.get(), m_scrollingTween.get(), m_scrollingTweenReset.get(), m_scrollSpeed, 5.0f);
}

// ---- the online service ----

void MainMenuUI::CheckHXServer()
{
    // The first flag marks a request still under way, the second a result that is still good
    // enough. Callers clear only the second to ask for a fresh check, so a request in flight is
    // never doubled; its reply then sets the second flag again.
    if (m_checkingHXServer || m_HXserverCheckAlreadyPerformed)
        return;
    m_checkingHXServer = true;
    // The reply may arrive after the panel is gone, so the callback holds a Ref and tests it
    // instead of using a raw this.
    QuorvEngine::Ref<MainMenuUI> self(this);
    OLSManager::ServerOnline([self](const Kelvane::ResponseContextPtr& response) {
        if (self)
            self->HXServerOnlineCB(response);
    });
}

void MainMenuUI::HXServerOnlineCB(const std::shared_ptr<Kelvane::ResponseContext>& response)
{
    const bool ok = OLSManager::ProcessServerOnlineResponse(response);
    m_checkingHXServer = false;
    m_HXserverCheckAlreadyPerformed = true;
    m_lastServerCheckTime = QuorvEngine::Time::RealTime();
    CUIManager* ui = CUIManager::Instance();
    // One warning per loss of reachability, never over another popup with buttons.
    if (!ok && m_serverCheckSucceeded && ui != nullptr && !ui->IsPopupActive())
        ui->EnablePopup("Title", OmbrelLanguage::Get("GLOBAL_CODE_HX_SERVERS_DISCONNECTED"), OmbrelLanguage::Get("GLOBAL_CODE_OKAY"), "",
                        nullptr, nullptr, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
    // Stored last because the test above needs the previous result. For the replies good, failed,
    // failed, only the second can warn: by the third the stored value is already false. A warning
    // held back by another popup is dropped, not shown later, until a good reply comes in between.
    m_serverCheckSucceeded = ok;
}

// Accepting the popup runs OnDisconnectWindowAccept, which looks at the connection again before it
// leaves anything.
void MainMenuUI::ShowUnableToConnect()
{
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnablePopup("", OmbrelLanguage::Get("GLOBAL_CODE_MOBILE_UNABLE_TO_CONNECT"), OmbrelLanguage::Get("GLOBAL_CODE_CONTINUE"),
                        [this] { OnDisconnectWindowAccept(); }, eGameInput::kMenuSelect);
}

void MainMenuUI::HandleConnectionStateChanged(NetworkManager::NetworkState state)
{
    // Changes before the delay has passed are dropped entirely, ticker, popup and server check
    // included. That covers the immediate answer to the registration in Start, which would
    // otherwise greet the player with a connection popup.
    if (!UpdateLoadedConfigFlag())
        return;
    // An earlier result says nothing about the new connection, so it is discarded here and the
    // CheckHXServer at the end can send a new request.
    m_HXserverCheckAlreadyPerformed = false;
    const bool blocked = OmbrelUserManager::BlockNetworkFunctionality();
    if (state != NetworkManager::NetworkState::Online)
    {
        // With network functions blocked for the user the ticker keeps to the default text both
        // online and offline. The popup below appears in either case.
        SetTickerText(blocked ? DefaultInfoCastText() : OmbrelLanguage::Get("GLOBAL_CODE_MOBILE_UNABLE_TO_CONNECT"));
        ShowUnableToConnect();
    }
    else if (blocked)
        SetTickerText(DefaultInfoCastText());
    else
        BrimorOmbrelytics::GetScrollText(true);
    CheckHXServer();
}

// The state is read again because the connection may have returned while the popup was open; then
// nothing happens. A mobile carrier connection also stays put, although
// HandleConnectionStateChanged shows the popup for it. Otherwise this acts as Back, which with no
// other window or panel open ends in the quit question.
void MainMenuUI::OnDisconnectWindowAccept()
{
    const NetworkManager* network = Network();
    if (network != nullptr && network->CurrentNetworkState() != NetworkManager::NetworkState::Online &&
        network->CurrentNetworkState() != NetworkManager::NetworkState::OnlineMobileCarrier)
        BackPressed();
}

// The server check started here is not waited for: its reply comes through HXServerOnlineCB and
// does not decide whether the panel opens. What decides is the connection state first and the
// signed-in account second, each with its own popup. Without a network manager both tests are
// passed over and the panel opens.
void MainMenuUI::HalvardonAccount()
{
    m_HXserverCheckAlreadyPerformed = false;
    CheckHXServer();
    const NetworkManager* network = Network();
    if (network != nullptr && network->CurrentNetworkState() != NetworkManager::NetworkState::Online)
    {
        ShowUnableToConnect();
        return;
    }
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    if (network != nullptr && (!account || !account->IsSignedIn()))
    {
        std::string message = OmbrelLanguage::Get("MAINMENU_UI_HXA_ERROR");
        ReplaceAll(message, "[Network]", BrimorUI::GetNetworkString());
        if (CUIManager* ui = CUIManager::Instance())
            ui->EnablePopup("", message, OmbrelLanguage::Get("GLOBAL_CODE_CONTINUE"), nullptr, eGameInput::kMenuSelect);
        return;
    }
    ShowButtons(false);
    if (m_options && m_options->m_buttons.size() > 2)
        if (ButtonTweener* select = m_options->m_buttons[2].get())
        {
            // Reverses what Setup chose for the select button while the account panel is up; the
            // next Setup sets m_hideOnPC again. This comes before SetOptions, which updates the
            // strip.
            select->m_hideOnPC = false;
            select->m_checkButtons = true;
        }
    // With all four flags false, button 3 is the only one left switched on for the account panel.
    SetOptions(false, false, false, false, "GLOBAL_UI_SELECT", true);
    if (HalvardAccountUI* panel = m_accountPanel.get())
        panel->Setup();
}

// ---- the play sub-menu ----

// The entries ("Collectible", "RestartSlot1" to "RestartSlot3") are told apart by name, and none of
// them does anything in this game.
void PlayMenuUI::Chosen() {}
