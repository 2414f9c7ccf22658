/*
 * Drives the settings overlay by switching entities on and off: OnOpen clears the window and shows
 * the base menu, an entry handler swaps the menu for a panel, and Back undoes the swap. Which
 * panel is open is not stored anywhere; Back, ExitPressed and the helpers read it from the active
 * flag of the panel entities. ShowBaseMenu is the common way home and also resets the corner strip
 * through SetOptions. Template references are tested before use, so a layout may leave some of
 * them empty. Changes of control scheme arrive through a UICamera event held from Awake to
 * OnDestroy.
 */
#include "frontend/settings/SettingsWindow.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PauseWindow.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/settings/BindKey.h"
#include "frontend/settings/SettingsPanels.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/BrimorOmbrelytics.h"
#include "engine/platform/GamesService.h"
#include "save/AchievementManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

// The registry knows these members by the strings, not by their C++ names. A member can be renamed
// in code, but its string must stay matched to whatever refers to it.
QUORV_REGISTER_TYPE(SettingsWindow, "SettingsWindow", COverlayWindow)
{
    type.Field("m_buttons", &SettingsWindow::m_buttons);
    type.Field("m_saveButton", &SettingsWindow::m_saveButton);
    type.Field("m_helpButton", &SettingsWindow::m_helpButton);
    type.Field("m_tobiiButton", &SettingsWindow::m_tobiiButton);
    type.Field("m_socialAuthButton", &SettingsWindow::m_socialAuthButton);
    type.Field("m_accountSwitchButton", &SettingsWindow::m_accountSwitchButton);
    type.Field("m_options", &SettingsWindow::m_options);
    type.Field("m_versionLabel", &SettingsWindow::m_versionLabel);
    type.Field("m_videoSettings", &SettingsWindow::m_videoSettings);
    type.Field("m_audioSettings", &SettingsWindow::m_audioSettings);
    type.Field("m_languageSettings", &SettingsWindow::m_languageSettings);
    type.Field("m_controlsSettings", &SettingsWindow::m_controlsSettings);
    type.Field("m_tobiiSettings", &SettingsWindow::m_tobiiSettings);
    type.Field("m_saveSelection", &SettingsWindow::m_saveSelection);
    type.Field("m_keybindings", &SettingsWindow::m_keybindings);
    type.Message("VideoPressed", &SettingsWindow::VideoPressed);
    type.Message("AudioPressed", &SettingsWindow::AudioPressed);
    type.Message("SubtitlePressed", &SettingsWindow::SubtitlePressed);
    type.Message("ControlsPressed", &SettingsWindow::ControlsPressed);
    type.Message("SavesPressed", &SettingsWindow::SavesPressed);
    type.Message("KeybindingsPressed", &SettingsWindow::KeybindingsPressed);
    type.Message("ResetAudioLanguage", &SettingsWindow::ResetAudioLanguage);
    type.Message("HowToPlayPressed", &SettingsWindow::HowToPlayPressed);
    type.Message("HandleGooglePlayLogIn", &SettingsWindow::HandleGooglePlayLogIn);
    type.Message("AccountSwitchPressed", &SettingsWindow::AccountSwitchPressed);
    type.Message("TobiiEyetrackingPressed", &SettingsWindow::TobiiEyetrackingPressed);
    type.Message("HelpPressed", &SettingsWindow::HelpPressed);
    type.Message("FacebookLogout", &SettingsWindow::FacebookLogout);
    type.Message("ExitPressed", &SettingsWindow::ExitPressed);
    type.Message("Back", &SettingsWindow::Back);
}

namespace {

// A scoped enum does not convert to an integer by itself, and the strip addresses its buttons by
// number: kExit, for example, becomes 4.
constexpr int32_t Index(SettingsWindow::eSettingsOptions option) { return static_cast<int32_t>(option); }

// Gives kNone when the game master or its mode manager does not exist, so callers can compare the
// result without null checks. OnOpen then takes the "not main menu" branch.
eGameMode CurrentMode()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

// An empty reference counts as inactive. This test is the window's record of which panel is open,
// so a panel must switch its own entity on and off for Back to work.
template <class T>
bool IsActive(const Ref<T>& panel)
{
    return panel && panel->entity()->activeSelf();
}

template <class T>
void Deactivate(const Ref<T>& panel)
{
    if (T* p = panel.get())
        p->entity()->SetActive(false);
}

}  // namespace

// True means that the request was passed on, not that the window is open: the outcome of
// OpenWindow is not looked at.
bool SettingsWindow::Open(bool fromPauseMenu)
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return false;
    windows->OpenWindow(fromPauseMenu ? c_darkWindowName : c_windowName, false);
    return true;
}

void SettingsWindow::Awake()
{
    COverlayWindow::Awake();
    UICamera::onSchemeChange.SubscribeOnce(this, &SettingsWindow::SetControlScheme);
    // The event reports changes from here on, so the scheme already in force has to be applied
    // once by hand.
    SetControlScheme();
    if (TobiiSettingsUI* tobii = m_tobiiSettings.get())
        tobii->SetEnabled(false);
    // OnOpen does not turn these three entries back on, so hiding them once here is enough for
    // later openings.
    SetEntryVisible(m_tobiiButton, false);
    SetEntryVisible(m_helpButton, false);
    SetEntryVisible(m_accountSwitchButton, false);
}

// The event is static and outlives the window. The subscription must be removed with the same
// object and method pair that Awake used.
void SettingsWindow::OnDestroy() { UICamera::onSchemeChange.Unsubscribe(this, &SettingsWindow::SetControlScheme); }

// Changes the button alone and leaves the table as it was laid out; RepositionTable has to follow
// to close or open the gap, as at the end of OnOpen.
void SettingsWindow::SetEntryVisible(const Ref<ButtonTweener>& entry, bool visible)
{
    if (ButtonTweener* button = entry.get())
        button->SetVisible(visible);
}

void SettingsWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    CommonTools::Output::Msg("SettingsWindow: opened {0}", entity()->name());
    // The reset must come before ShowBaseMenu: it switches off the base menu together with the
    // panels, so the other order would leave the window empty.
    ResetWindow();
    ShowBaseMenu();
    if (OmbrelUiLabel* version = m_versionLabel.get())
        version->SetText(GameMaster::GAME_VERSION());
    // The mode is read at each opening. In kMainMenu with saving not blocked, the save entry shows
    // and the exit button is hidden; in another mode, such as during a pause, the save entry is
    // hidden and exit shows.
    const bool mainMenu = CurrentMode() == eGameMode::kMainMenu;
    SetEntryVisible(m_saveButton, mainMenu && !GameDataSaveManager::s_SaveFunctionsBlocked);
    if (BottomRightButtons* options = m_options.get())
        options->SetVisible(Index(eSettingsOptions::kExit), !mainMenu, true);
    // ShowBaseMenu has already laid the table out, but the save entry may have changed since then,
    // so it is laid out again.
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->RepositionTable();
}

// Panels are switched off directly, without their Back, so a panel left open from an earlier
// showing neither gets a say nor causes a prefs save here.
void SettingsWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    Deactivate(m_buttons);
    Deactivate(m_videoSettings);
    Deactivate(m_audioSettings);
    Deactivate(m_languageSettings);
    Deactivate(m_controlsSettings);
    Deactivate(m_tobiiSettings);
    Deactivate(m_saveSelection);
    Deactivate(m_keybindings);
}

// Does not touch the panels, so the open one must be gone before the call, as SaveSelected ensures
// with Deactivate. It can be called repeatedly; the sign-in handler uses it to refresh the label.
void SettingsWindow::ShowBaseMenu()
{
    CommonTools::Output::Msg("SettingsWindow: base menu");
    ButtonMenu* buttons = m_buttons.get();
    if (buttons != nullptr)
        buttons->entity()->SetActive(true);
    // The key names the action on offer, not the state: a signed-in player gets the logout text.
    // It is read again at each call, so a finished sign-in shows up here.
    if (ButtonTweener* social = m_socialAuthButton.get(); social != nullptr && social->m_label)
        social->m_label->SetTextKey(QuorvEngine::GamesService::IsAuthenticated() ? "GOOGLE_PLAY_LOGOUT" : "GOOGLE_PLAY_LOGIN");
    if (buttons != nullptr)
    {
        // An entry that was still scaled when the menu was hidden would come back that way. Scales
        // are restored before the table is positioned.
        for (const auto& entry : buttons->m_buttons)
            if (entry)
                entry->entity()->transform()->SetLocalScale(Vector3::one);
        buttons->RepositionTable();
    }
    // Takes back what a panel did to the strip, such as the delete button that SavesPressed turns
    // on.
    ShowBasicButtons();
}

void SettingsWindow::HideBaseMenu() { Deactivate(m_buttons); }

void SettingsWindow::UpdateAcceptingInput()
{
    // The base goes first so that AcceptingInput, read next, gives the updated answer; that one
    // value is then handed to the children.
    COverlayWindow::UpdateAcceptingInput();
    const bool accepting = AcceptingInput();
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->UpdateAcceptingInput(accepting);
    if (VideoSettingsUI* video = m_videoSettings.get())
        video->UpdateAcceptingInput(accepting);
    if (SaveSelectionUI* saves = m_saveSelection.get())
        saves->UpdateAcceptingInput(accepting);
    if (BottomRightButtons* options = m_options.get())
        options->UpdateAcceptingInput(accepting);
}

void SettingsWindow::_Close()
{
    COverlayWindow::_Close();
    if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsWindowOpen(MainMenuWindow::c_windowName))
        BrimorOmbrelytics::GetScrollText(false);
}

// Offers the press to the active panel and stops there, so one press leaves at most one level. A
// panel whose Back returns false stays open, and neither the menu nor the window changes. The
// window closes only when none of the panels tested here is active.
void SettingsWindow::Back()
{
    if (!AcceptingInput())
        return;
    if (IsActive(m_saveSelection))
    {
        if (m_saveSelection->Back())
            ShowBaseMenu();
        return;
    }
    if (IsActive(m_videoSettings))
    {
        if (m_videoSettings->Back())
            ShowBaseMenu();
        return;
    }
    if (IsActive(m_audioSettings))
    {
        if (m_audioSettings->Back())
        {
            ShowBaseMenu();
            // Prefs are written after the panel has agreed to leave; a refused back writes
            // nothing. The language and controls branches follow the same rule.
            OmbrelPrefs::Save();
        }
        return;
    }
    if (IsActive(m_languageSettings))
    {
        if (m_languageSettings->Back())
        {
            ShowBaseMenu();
            OmbrelPrefs::Save();
        }
        return;
    }
    if (IsActive(m_keybindings))
    {
        // The rows save themselves on the panel's back, which a capture refuses; the panel was opened
        // from the controls panel, which shows again.
        if (BindKey::IsKeybinding())
            return;
        m_keybindings->Back();
        // Returns one level up rather than to the base menu. The prefs save therefore waits until
        // the player also backs out of the controls panel.
        ControlsPressed();
        return;
    }
    if (IsActive(m_controlsSettings))
    {
        if (m_controlsSettings->Back())
        {
            ShowBaseMenu();
            OmbrelPrefs::Save();
        }
        return;
    }
    CommonTools::Output::Msg("SettingsWindow: closed {0}", entity()->name());
    COverlayWindow::Back();
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    // The window underneath has to be told to show its menu again. The pause window is asked
    // first, so it wins if both are open.
    if (windows->IsWindowOpen(PauseWindow::c_windowName))
    {
        if (auto* pause = windows->GetWindow<PauseWindow>(PauseWindow::c_windowName))
            pause->ShowMenu();
    }
    else if (windows->IsWindowOpen(MainMenuWindow::c_windowName))
    {
        auto* menu = windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName);
        if (menu != nullptr && menu->m_mainMenu)
            menu->m_mainMenu->Setup();
    }
}

// Passes the event to the save panel whether or not that panel is showing, and does not close this
// window.
void SettingsWindow::HandleControllerUnpause()
{
    if (SaveSelectionUI* saves = m_saveSelection.get())
        saves->DenyTrash();
}

// ---- entries ----

void SettingsWindow::VideoPressed()
{
    CommonTools::Output::Msg("SettingsWindow: panel Video");
    HideBaseMenu();
    // Setup has to activate the panel's entity itself: nothing here does, and Back finds the open
    // panel by that flag. The other entry handlers rely on the same.
    if (VideoSettingsUI* video = m_videoSettings.get())
        video->Setup();
}

void SettingsWindow::AudioPressed()
{
    CommonTools::Output::Msg("SettingsWindow: panel Audio");
    HideBaseMenu();
    if (AudioSettingsUI* audio = m_audioSettings.get())
        audio->Setup();
}

// Opens the language panel, despite the handler's name.
void SettingsWindow::SubtitlePressed()
{
    CommonTools::Output::Msg("SettingsWindow: panel Language");
    HideBaseMenu();
    if (LanguageSettingsUI* language = m_languageSettings.get())
        language->Setup();
}

void SettingsWindow::ControlsPressed()
{
    CommonTools::Output::Msg("SettingsWindow: panel Controls");
    HideBaseMenu();
    if (ControlsSettingsUI* controls = m_controlsSettings.get())
        controls->Setup();
}

void SettingsWindow::KeybindingsPressed()
{
    // Checked before anything is hidden, so without a key-binding panel the controls panel simply
    // stays up.
    KeybindingsUI* keybindings = m_keybindings.get();
    if (keybindings == nullptr)
        return;
    CommonTools::Output::Msg("SettingsWindow: panel Keybindings");
    HideBaseMenu();
    // Switched off directly instead of through its Back, which would lead to the base menu. Back
    // tests the key-binding panel separately and reopens this one.
    Deactivate(m_controlsSettings);
    keybindings->Setup();
}

void SettingsWindow::SavesPressed()
{
    CommonTools::Output::Msg("SettingsWindow: panel Saves");
    HideBaseMenu();
    if (SaveSelectionUI* saves = m_saveSelection.get())
        saves->Setup();
    // Set after Setup so that these choices stand: select and delete show, reset and apply do not.
    SetOptions(false, false, true, true, false, "GLOBAL_UI_SELECT", false);
}

// Resets both panels, whichever of them is showing.
void SettingsWindow::ResetAudioLanguage()
{
    if (AudioSettingsUI* audio = m_audioSettings.get())
        audio->ResetToDefaultPressed();
    if (LanguageSettingsUI* language = m_languageSettings.get())
        language->ResetToDefaults();
}

void SettingsWindow::HowToPlayPressed()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("HowToPlayWindow", false);
}

void SettingsWindow::HandleGooglePlayLogIn()
{
    GameMaster* master = GameMaster::Instance();
    if (QuorvEngine::GamesService::IsAuthenticated() || master == nullptr || !master->m_achievementManager)
    {
        ShowBaseMenu();
        return;
    }
    // Sign-in finishes later, when the window may already be destroyed. The lambda therefore holds
    // a Ref and tests it instead of capturing a bare pointer.
    Ref<SettingsWindow> self(this);
    master->m_achievementManager->AuthenticateSocialPlatform(false, [self] {
        if (SettingsWindow* window = self.get())
            window->ShowBaseMenu();
    });
}

void SettingsWindow::AccountSwitchPressed()
{
    if (CurrentMode() == eGameMode::kVideo)
        return;
    if (CWindowManager* windows = CWindowManager::Singleton())
        if (auto* menu = windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName))
            menu->OpenAccountSwitcher();
}

void SettingsWindow::SaveSelected()
{
    // The panel is switched off without going through Back, since the choice has been made. The
    // wider reset of windows for the new user data comes last, once this window is back on its
    // base menu.
    Deactivate(m_saveSelection);
    ShowBaseMenu();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_brimorUI)
        master->m_brimorUI->ResetWindowsForUserDataChange();
}

// ---- corner strip ----

void SettingsWindow::SetOptions(bool /*showPrevious*/, bool /*showNext*/, bool showSelect, bool showDelete,
                                bool showReset, std::string_view selectKey, bool showApply)
{
    // Sets four of the six buttons. Back and exit are left alone, so exit keeps the state OnOpen
    // gave it from the game mode.
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    options->SetVisible(Index(eSettingsOptions::kSelect), showSelect, false);
    const size_t select = static_cast<size_t>(Index(eSettingsOptions::kSelect));
    // A layout may have fewer buttons than the enum has values: select is index 1, so the list
    // needs at least two entries, and both the button and its label must exist.
    if (select < options->m_buttons.size() && options->m_buttons[select] && options->m_buttons[select]->m_label)
        options->m_buttons[select]->m_label->SetTextKey(std::string(selectKey));
    options->SetVisible(Index(eSettingsOptions::kResetChanges), showReset, false);
    options->SetVisible(Index(eSettingsOptions::kDelete), showDelete, true);
    options->SetVisible(Index(eSettingsOptions::kApply), showApply, true);
}

void SettingsWindow::ShowBasicButtons() { SetOptions(false, false, true, false, false, "GLOBAL_UI_SELECT", false); }

// Hides select, reset, delete and apply together. The select text is still set, so it is right
// when the button returns.
void SettingsWindow::ShowSpecialButtons() { SetOptions(false, false, false, false, false, "GLOBAL_UI_SELECT", false); }

void SettingsWindow::ShowOptions()
{
    if (BottomRightButtons* options = m_options.get())
        options->Show();
}

void SettingsWindow::HideOptions()
{
    if (BottomRightButtons* options = m_options.get())
        options->Hide();
}

void SettingsWindow::ExitPressed()
{
    // This way out skips Back, so the prefs save is made here. The panels must be tested before
    // CloseWindow, while their active flags still tell which one was open.
    if (IsActive(m_audioSettings) || IsActive(m_controlsSettings))
        OmbrelPrefs::Save();
    CloseWindow();
    // The pause window goes too; leaving it open would return the player to the pause menu, as
    // Back does.
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->CloseWindow(PauseWindow::c_windowName);
}

// Runs from Awake and on each scheme change. Panels are updated even while hidden, so they are
// right when next opened.
void SettingsWindow::SetControlScheme()
{
    if (ControlsSettingsUI* controls = m_controlsSettings.get())
        controls->SetControlType();
    if (VideoSettingsUI* video = m_videoSettings.get())
        video->SetControlScheme();
    if (SaveSelectionUI* saves = m_saveSelection.get())
        saves->SetControlScheme();
}
