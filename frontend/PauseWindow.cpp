/*
 * Holds the game still while the pause menu is up, and puts everything back when it goes. OnOpen
 * runs ShowMenu, which picks the entries for the current mode and pauses the game, and then starts
 * the pause music; _Close undoes the pause, the music and the save block. m_blockFunctionsForSave
 * is set by ShowMenu when a save is running, and the reload, main menu and quit handlers return
 * early while it is set. It is cleared by the coroutine CR_ReEnableButtons or, on closing, by
 * LiftSaveBlock. The music voice is found through m_pauseMenuToken together with
 * s_pauseMenuTokenID, so the two must be kept in step.
 */
#include "frontend/PauseWindow.h"

#include <string>

#include "audio/ZaltAudioVoice.h"
#include "effects/MajorChoiceImageEffect.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MovieWindow.h"
#include "frontend/settings/BindKey.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/MobileContentManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

// The registered strings stand apart from the C++ names: renaming a member here does not change
// the name it is registered under.
QUORV_REGISTER_TYPE(PauseWindow, "PauseWindow", CModalWindow)
{
    type.Field("m_options", &PauseWindow::m_options);
    type.Field("m_buttons", &PauseWindow::m_buttons);
    type.Message("Resume", &PauseWindow::Resume);
    type.Message("ShowHowTo", &PauseWindow::ShowHowTo);
    type.Message("OpenSettings", &PauseWindow::OpenSettings);
    type.Message("ReloadCheckpoint", &PauseWindow::ReloadCheckpoint);
    type.Message("OpenMainMenu", &PauseWindow::OpenMainMenu);
    type.Message("ExitGamePressed", &PauseWindow::ExitGamePressed);
    type.Message("ExitPressed", &PauseWindow::ExitPressed);
    type.Message("BackPressed", &PauseWindow::BackPressed);
}

using ePauseCause = GameMaster::ePauseCause;

namespace {

// Null when the master or its mode manager is absent; ShowMenu then shows the entries as for the
// ordinary story.
const GameModeManager* Modes()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

bool ZenMode()
{
    const GameModeManager* modes = Modes();
    return modes != nullptr && modes->zenJukeboxMode;
}

// Falls back to 0 without game data. Only 4 is treated specially in this class, so 0 gives the
// ordinary music and the ordinary pause.
int32_t EpisodeNumber()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : 0;
}

// A missing master or save manager counts as no save running, so the entries are not blocked in
// that case.
bool SaveRunning()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_saveManager && master->m_saveManager->IsProcessingSaveOperation();
}

// Both the token and the id belong to MajorChoiceImageEffect. The voice is looked up at each use,
// and null means that there is nothing to pause or resume.
ZaltAudioVoice* MajorChoiceVoice()
{
    ZaltAudioManager::PlayToken* token = MajorChoiceImageEffect::s_MajorChoicetoken;
    return token != nullptr ? token->GetVoice(MajorChoiceImageEffect::s_MajorChoiceTokenID) : nullptr;
}

}  // namespace

ZaltAudioManager::ZaltPlayParams PauseWindow::MusicRequest(int32_t episodeNumber)
{
    return ZaltAudioManager::ZaltPlayParams(episodeNumber == 4 ? "FPauseMusic" : "PauseMusic", ZaltAudioManager::GLOBAL_AUDIO, {},
                                            ZaltAudioManager::ePriorityLevel::High, 1.0f, 0, 1.0f, false, "", 0.0f, "", "", nullptr);
}

void PauseWindow::Awake()
{
    CModalWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &PauseWindow::ControlSchemeChanged);
    // Episode 0 yields the "PauseMusic" request as a default; OnOpen replaces it with the request
    // of the episode being played.
    s_pauseMenuMusic = MusicRequest(0);
    // ShowMenu changes only entries 1 to 3, so entry 4, hidden here, is not brought back by it.
    SetEntryVisible(c_quitEntry, false);
}

void PauseWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &PauseWindow::ControlSchemeChanged);
    CModalWindow::OnDestroy();
}

void PauseWindow::OnOpen()
{
    CModalWindow::OnOpen();
    // Kept after the first successful lookup, and tried again at the next opening if it failed.
    // Back treats a missing settings window as a closed one.
    if (!m_settings)
        if (CWindowManager* windows = CWindowManager::Singleton())
            m_settings = windows->GetWindow<SettingsWindow>(SettingsWindow::c_darkWindowName);
    // Has to come before the label list, which takes only active entries, and before the music: in
    // episode 4 ShowMenu pauses all sounds, and music started earlier would be caught by that.
    ShowMenu();
    // The separator is added only once something is in the list: visible entries labelled A and B
    // give "A, B", and a single one gives "A".
    std::string shown;
    if (const ButtonMenu* buttons = m_buttons.get())
        for (const auto& entry : buttons->m_buttons)
            if (entry && entry->entity()->activeSelf() && entry->m_label)
                shown += (shown.empty() ? "" : ", ") + entry->m_label->text();
    CommonTools::Output::Msg("PauseWindow: opened with {0}", shown);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        s_pauseMenuMusic = MusicRequest(EpisodeNumber());
        // The returned id replaces the one of the previous opening. ShowMenu and _Close pass it to
        // the token to find this voice again.
        s_pauseMenuTokenID = audio->PlaySound(s_pauseMenuMusic, m_pauseMenuToken, s_pauseMenuTokenID, 0, c_musicFade, false);
    }
    // Paused by its own id, apart from the general pause, and resumed in the same way in _Close.
    if (ZaltAudioVoice* choice = MajorChoiceVoice())
        choice->Pause(MajorChoiceImageEffect::s_MajorChoiceTokenID);
}

void PauseWindow::UpdateAcceptingInput()
{
    CModalWindow::UpdateAcceptingInput();
    // Read after the base class has handled the change, so the menu and the corner strip get the
    // state that holds from now on.
    const bool accepting = AcceptingInput();
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->UpdateAcceptingInput(accepting);
    if (BottomRightButtons* options = m_options.get())
        options->UpdateAcceptingInput(accepting);
}

// Can run more than once during one opening, so it sets each entry and label explicitly and
// replaces a running coroutine instead of adding a second.
void PauseWindow::ShowMenu()
{
    CallRecorder::Record("PauseWindow.ShowMenu");
    UpdateAcceptingInput();
    ButtonMenu* buttons = m_buttons.get();
    if (buttons != nullptr)
        buttons->entity()->SetActive(true);

    // Video mode is tested first and wins over zen mode. Entry 0 is left alone here: a video
    // leaves only entry 0 of the first four, zen mode leaves 0 and 3, and the ordinary story shows
    // 0 to 3.
    const GameModeManager* modes = Modes();
    if (modes != nullptr && modes->CurrentMode() == eGameMode::kVideo)
    {
        for (int32_t entry = 1; entry <= 3; ++entry)
            SetEntryVisible(entry, false);
    }
    else if (ZenMode())
    {
        SetEntryVisible(1, false);
        SetEntryVisible(2, false);
    }
    else
    {
        // Shown explicitly, because an earlier showing in video or zen mode may have hidden them.
        for (int32_t entry = 1; entry <= 3; ++entry)
            SetEntryVisible(entry, true);
    }

    if (SaveRunning())
    {
        // The flag is what refuses the entries; the half-transparent labels only make it visible.
        m_blockFunctionsForSave = true;
        SetBlockedAlpha(c_blockedAlpha);
        if (GameMaster* master = GameMaster::Instance())
        {
            // An older coroutine counts its timeout from its own start. Begun at 0 s, it would
            // lift a block renewed at 6 s when its 10 s are over, after only 4 s, and would also
            // wipe the handle of the newer one.
            if (m_reEnableButtonsCoroutine)
                master->StopCoroutine(m_reEnableButtonsCoroutine);
            // Runs on the GameMaster, not on this window, and therefore gets a Ref it can test
            // once the wait is over.
            m_reEnableButtonsCoroutine = master->StartCoroutine(CR_ReEnableButtons(QuorvEngine::Ref<PauseWindow>(this)));
        }
    }

    if (buttons != nullptr)
    {
        // Comes after the entries have been shown or hidden, so the menu is refreshed with the
        // final set.
        buttons->RefreshButtons();
        buttons->SetEnabled(true);
    }
    if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsWindowOpen(SettingsWindow::c_darkWindowName))
        windows->CloseWindow(SettingsWindow::c_darkWindowName);

    if (GameMaster* master = GameMaster::Instance())
    {
        // Episode 4 passes false as the last argument of PauseGame and pauses the sounds itself.
        // That also catches pause music already playing when the player returns from the settings,
        // so its voice is resumed right afterwards. On the first opening there is no token yet and
        // the step is skipped.
        if (EpisodeNumber() == 4)
        {
            master->PauseGame(true, ePauseCause::kPauseWindow, false);
            if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
            {
                audio->PauseAllSounds(true, false);
                if (m_pauseMenuToken != nullptr)
                    if (ZaltAudioVoice* voice = m_pauseMenuToken->GetVoice(s_pauseMenuTokenID); voice != nullptr && voice->isPaused())
                        voice->Unpause(s_pauseMenuTokenID);
            }
        }
        else
        {
            master->PauseGame(true, ePauseCause::kPauseWindow, true);
        }
    }
    if (QuorvEngine::UIPanel* panel = m_panel.get())
        panel->SetAlpha(1.0f);
    if (BottomRightButtons* options = m_options.get())
        options->Show();
}

// Waits for the save to end or for the timeout, then lifts the block. It is static and touches the
// window only through the Ref at the end, since the window may be gone by then.
QuorvEngine::Routine PauseWindow::CR_ReEnableButtons(QuorvEngine::Ref<PauseWindow> self)
{
    // Real time, because the game is paused while this waits.
    const double start = QuorvEngine::Time::RealTime();
    auto timedOut = [start] { return QuorvEngine::Time::RealTime() - start >= static_cast<double>(c_saveBlockTimeout); };
    // A save ending at 2 s leads to a wait of two frames. If another is running by then, the loop
    // goes round again; if not, the block is lifted. With a save that never ends, the loop leaves
    // at 10 s and the block is lifted all the same.
    while (!timedOut())
    {
        while (SaveRunning() && !timedOut())
            co_await QuorvEngine::NextFrame{};
        if (timedOut())
            break;
        // A save that ends and another that starts right after it count as one.
        co_await QuorvEngine::NextFrame{};
        co_await QuorvEngine::NextFrame{};
        if (!SaveRunning())
            break;
    }
    if (PauseWindow* window = self.get())
    {
        // The handle is emptied because this coroutine is about to end; LiftSaveBlock then finds
        // nothing to stop.
        window->m_reEnableButtonsCoroutine = {};
        window->m_blockFunctionsForSave = false;
        window->SetBlockedAlpha(1.0f);
    }
}

// Reaches the same state as the end of CR_ReEnableButtons, but at once. The coroutine is stopped
// first so that it cannot act on a later opening.
void PauseWindow::LiftSaveBlock()
{
    if (m_reEnableButtonsCoroutine)
        if (GameMaster* master = GameMaster::Instance())
            master->StopCoroutine(m_reEnableButtonsCoroutine);
    m_reEnableButtonsCoroutine = {};
    m_blockFunctionsForSave = false;
    SetBlockedAlpha(1.0f);
}

void PauseWindow::_Close()
{
    CModalWindow::_Close();
    CommonTools::Output::Msg("PauseWindow: closed");
    // ShowMenu sets the block but does not clear it, so a block left over here would still hold at
    // the next opening, even with no save running.
    LiftSaveBlock();
    CWindowManager* windows = CWindowManager::Singleton();
    // Under a movie the sounds stay paused; the movie resumes its own.
    const bool movieOpen = windows != nullptr && windows->IsWindowOpen(MovieWindow::c_windowName);
    if (GameMaster* master = GameMaster::Instance())
        master->PauseGame(false, ePauseCause::kPauseWindow, movieOpen);
    // Fades out over 0.3 s instead of cutting off. Nothing is stopped if the music was never
    // started or its voice is already gone.
    if (m_pauseMenuToken != nullptr)
        if (ZaltAudioVoice* voice = m_pauseMenuToken->GetVoice(s_pauseMenuTokenID))
            voice->Stop(s_pauseMenuTokenID, c_musicFade);
    if (ZaltAudioVoice* choice = MajorChoiceVoice())
        choice->Unpause(MajorChoiceImageEffect::s_MajorChoiceTokenID);
}

// Only closes; unpausing the game and the sounds is the work of _Close.
void PauseWindow::Resume()
{
    CommonTools::Output::Msg("PauseWindow: resume");
    CloseWindow();
}

// The pause window is not closed, so its pause of the game stays in force under the other window.
void PauseWindow::ShowHowTo()
{
    CommonTools::Output::Msg("PauseWindow: how to play");
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("HowToPlayWindow", false);
}

// Hides the menu and the corner strip but leaves this window open and the game paused. Back or
// ShowMenu brings them into view again.
void PauseWindow::OpenSettings()
{
    CommonTools::Output::Msg("PauseWindow: settings");
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->entity()->SetActive(false);
    if (BottomRightButtons* options = m_options.get())
        options->Hide();
    SettingsWindow::Open(true);
}

void PauseWindow::ReloadCheckpoint()
{
    // Needed even though the label is dimmed, since dimming does not stop the entry from being
    // pressed.
    if (m_blockFunctionsForSave)
        return;
    CommonTools::Output::Msg("PauseWindow: reload the last checkpoint");
    if (GameMaster* master = GameMaster::Instance())
        master->Restart();
    CloseWindow();
}

void PauseWindow::OpenMainMenu()
{
    if (m_blockFunctionsForSave)
        return;
    // Zen mode leaves without asking, while the story gets a question that warns of lost progress.
    if (ZenMode())
    {
        ConfirmQuit();
        return;
    }
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // The popup may be answered after this window is gone; the Ref then yields null and the answer
    // does nothing.
    QuorvEngine::Ref<PauseWindow> self(this);
    auto quit = [self] {
        if (PauseWindow* window = self.get())
            window->ConfirmQuit();
    };
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("GLOBAL_CODE_QUIT", "GLOBAL_CODE_QUITMAINMENU", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL", quit, {},
                                 eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
    else
        ui->EnablePopup("Quit?", "Quit to main menu? All unsaved progress will be lost.", "Confirm", "Cancel", quit, {},
                        eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
}

// Does not look at the save block itself but relies on OpenMainMenu having done so. A new caller
// must make that check first.
void PauseWindow::ConfirmQuit()
{
    CommonTools::Output::Msg("PauseWindow: quit to the main menu");
    MobileContentManager::Instance().CancelInstall();
    if (GameMaster* master = GameMaster::Instance())
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kNone, true);
}

void PauseWindow::ExitGamePressed()
{
    if (m_blockFunctionsForSave)
        return;
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // Changes only the wording, leaving out the warning about progress; unlike OpenMainMenu,
    // quitting the game asks in zen mode too.
    const bool zen = ZenMode();
    auto quit = [] { QuorvEngine::Application::Quit(); };
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("GLOBAL_CODE_QUIT", zen ? "GLOBAL_CODE_QUITMSG" : "PAUSE_CODE_EXITGAMEMSG", "GLOBAL_CODE_CONFIRM",
                                 "GLOBAL_CODE_CANCEL", quit, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
    else
        ui->EnablePopup("Quit?", zen ? "Quit Game?" : "Quit Game? All unsaved progress will be lost.", "Confirm", "Cancel", quit, {},
                        eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
}

void PauseWindow::ExitPressed()
{
    // While a key is being bound, a press may be meant for the binding and must not close the
    // menu.
    if (BindKey::IsKeybinding())
        return;
    // Leaves the settings and the pause menu in one go, whereas Back goes one level at a time.
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->CloseWindow(SettingsWindow::c_darkWindowName);
    CloseWindow();
}

// With the settings showing, the step goes to them first. They may use it up and stay active, so
// their state is tested again, and the menu returns only once they are hidden.
void PauseWindow::Back()
{
    SettingsWindow* settings = m_settings.get();
    if (settings == nullptr || !settings->entity()->activeInHierarchy())
    {
        CloseWindow();
        return;
    }
    settings->Back();
    if (!settings->entity()->activeInHierarchy())
    {
        if (ButtonMenu* buttons = m_buttons.get())
            buttons->entity()->SetActive(true);
        if (BottomRightButtons* options = m_options.get())
            options->Show();
    }
}

// Closes even with the settings showing, without the intermediate step Back takes.
void PauseWindow::HandleControllerUnpause() { CloseWindow(); }

// An index outside the menu is ignored, so a template with fewer entries works: with four entries,
// a call for index 4 does nothing.
void PauseWindow::SetEntryVisible(int32_t index, bool visible)
{
    ButtonMenu* buttons = m_buttons.get();
    if (buttons == nullptr || index < 0 || static_cast<size_t>(index) >= buttons->m_buttons.size())
        return;
    if (ButtonTweener* entry = buttons->m_buttons[static_cast<size_t>(index)].get())
        entry->entity()->SetActive(visible);
}

// Covers entries 2 to 4 and changes only the label's alpha. The indexes rise, so the first one
// past the end finishes the loop: with four entries, 2 and 3 are set and 4 stops it.
void PauseWindow::SetBlockedAlpha(float alpha)
{
    ButtonMenu* buttons = m_buttons.get();
    if (buttons == nullptr)
        return;
    for (int32_t index = c_reloadEntry; index <= c_quitEntry; ++index)
    {
        if (static_cast<size_t>(index) >= buttons->m_buttons.size())
            break;
        ButtonTweener* entry = buttons->m_buttons[static_cast<size_t>(index)].get();
        if (entry != nullptr && entry->m_label)
            entry->m_label->SetAlpha(alpha);
    }
}

// Resets only what all windows share; m_pauseMenuToken belongs to each window and is left as it
// is.
void PauseWindow::ResetStatics()
{
    s_pauseMenuMusic = {};
    s_pauseMenuTokenID = 0;
}
