/*
 * Loads the headers of the save slots at startup and runs the panel that lists them.
 * SetupInitialSaveHeaders moves s_savesSetup from kUnInitialized to kInitializing and tries again
 * after a delay when loading cannot begin. AllSaveHeadersLoaded then marks it kInitialized and
 * fills the panel of the settings window, if there is one. The state and the retry coroutine are
 * shared by the whole class, while the rows and the remembered corner options belong to one panel.
 * While the panel is up, Update handles the delete input and keeps the corner options in line with
 * the selected row.
 */
#include "frontend/SaveSelectionUI.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/GameSaveUI.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/master/GameMaster.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(SaveSelectionUI::eSaveSetupState, "SaveSelectionUI+eSaveSetupState")
{
    type.Add("kInitializing", SaveSelectionUI::eSaveSetupState::kInitializing)
        .Add("kUnInitialized", SaveSelectionUI::eSaveSetupState::kUnInitialized)
        .Add("kInitialized", SaveSelectionUI::eSaveSetupState::kInitialized);
}

QUORV_REGISTER_TYPE(SaveSelectionUI, "SaveSelectionUI", QuorvEngine::Component)
{
    type.Field("m_saves", &SaveSelectionUI::m_saves);
    type.Field("m_savesMenu", &SaveSelectionUI::m_savesMenu);
    type.Field("m_window", &SaveSelectionUI::m_window);
    type.Message("DeletePressed", &SaveSelectionUI::DeletePressed);
}

namespace {

GameDataSaveManager* Saves()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

}  // namespace

// ---- the header bootstrap ----

void SaveSelectionUI::SetupInitialSaveHeaders()
{
    // Dropped at the first call, since later attempts come from CR_ReSetup and not from the
    // preferences.
    OmbrelPrefs::onPrefsInitialized.Unsubscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
    CallRecorder::Record("SaveSelectionUI.SetupInitialSaveHeaders");
    // A call during a load or after a finished one does nothing, so the headers are not requested
    // twice.
    if (s_savesSetup != eSaveSetupState::kUnInitialized)
        return;
    GameDataSaveManager* saves = Saves();
    // With the save functions blocked nothing is requested. The event is raised by hand instead,
    // so that AllSaveHeadersLoaded still completes the setup.
    if (GameDataSaveManager::s_SaveFunctionsBlocked && saves != nullptr)
    {
        saves->onHeadersLoaded.SubscribeOnce(&SaveSelectionUI::AllSaveHeadersLoaded);
        saves->onHeadersLoaded.Invoke();
        StopReSetupCoroutine();
        return;
    }
    if (saves != nullptr && OmbrelUserManager::HasValidUser() && !saves->m_waitingForLoadCallback)
    {
        // Subscribed before the request: a slot-less folder answers at once.
        saves->onHeadersLoaded.SubscribeOnce(&SaveSelectionUI::AllSaveHeadersLoaded);
        // Set before the request because the answer may arrive inside LoadAllHeaders; set
        // afterwards, it would overwrite the kInitialized from that answer.
        s_savesSetup = eSaveSetupState::kInitializing;
        if (saves->LoadAllHeaders())
        {
            StopReSetupCoroutine();
            return;
        }
        // A refused request must not leave its listener behind, or a later load would trigger it.
        // The state goes back only if it is still kInitializing, which keeps a kInitialized set in
        // the meantime.
        saves->onHeadersLoaded.Unsubscribe(&SaveSelectionUI::AllSaveHeadersLoaded);
        if (s_savesSetup == eSaveSetupState::kInitializing)
            s_savesSetup = eSaveSetupState::kUnInitialized;
    }
    // Reached when there is no save manager or valid user, when another load is awaited, or when
    // the request was refused. At most one retry is pending at a time.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && !reSetupPending())
        m_reSetupCoroutine = master->StartCoroutine(CR_ReSetup());
}

QuorvEngine::Routine SaveSelectionUI::CR_ReSetup()
{
    co_await QuorvEngine::WaitForSeconds{c_reSetupDelay};
    // Emptied before the new attempt, while this coroutine is still running. Otherwise
    // reSetupPending would count it as pending and no further retry would be started, and
    // StopReSetupCoroutine would try to stop the very coroutine it is called from.
    m_reSetupCoroutine = {};
    SetupInitialSaveHeaders();
}

// A handle alone is not enough: the master must still be running the coroutine, so a leftover
// handle does not prevent a new retry.
bool SaveSelectionUI::reSetupPending()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && m_reSetupCoroutine && master->IsCoroutineRunning(m_reSetupCoroutine);
}

void SaveSelectionUI::StopReSetupCoroutine()
{
    CallRecorder::Record("SaveSelectionUI.StopReSetupCoroutine");
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && m_reSetupCoroutine)
        master->StopCoroutine(m_reSetupCoroutine);
    m_reSetupCoroutine = {};
}

void SaveSelectionUI::AllSaveHeadersLoaded()
{
    if (GameDataSaveManager* saves = Saves())
        saves->onHeadersLoaded.Unsubscribe(&SaveSelectionUI::AllSaveHeadersLoaded);
    // Recorded whether or not the settings window exists; without it, only the filling of the
    // panel is left out here.
    s_savesSetup = eSaveSetupState::kInitialized;
    CommonTools::Output::Msg("SaveSelectionUI: slot headers loaded");
    CWindowManager* windows = CWindowManager::Singleton();
    SettingsWindow* window = windows != nullptr ? windows->GetWindow<SettingsWindow>(SettingsWindow::c_windowName) : nullptr;
    if (window != nullptr && window->m_saveSelection)
        window->m_saveSelection->Setup();
}

// ---- the panel ----

void SaveSelectionUI::Setup()
{
    // A row's position is its slot number, and a missing row does not shift the others: with row 1
    // absent, row 2 still shows slot 2.
    for (size_t index = 0; index < m_saves.size(); ++index)
    {
        GameSaveUI* row = m_saves[index].get();
        if (row == nullptr)
            continue;
        row->Setup(static_cast<int32_t>(index));
        // The date stays out of the log, which must read the same on every day.
        CommonTools::Output::Msg("SaveSelectionUI: slot {0} \"{1}\" \"{2}\"{3}{4}", index, row->m_episode ? row->m_episode->text() : std::string(),
                                 row->m_scene ? row->m_scene->text() : std::string(), row->HasData() ? "" : " new",
                                 row->m_currentSlot && row->m_currentSlot->activeSelf() ? " current" : "");
    }
    entity()->SetActive(true);
    // Forgets the row the corner options were last set for, so the next Update with a selected row
    // sets them again even if the selection is unchanged.
    m_optionsRow = nullptr;
    ResetRecoveryPrompts();
}

// Both values are static and outlive the panel. Clearing them keeps an answer or a message from an
// earlier load from counting for the next one.
void SaveSelectionUI::ResetRecoveryPrompts()
{
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = GameDataSaveManager::eBackupRecoveryResponse::kNone;
    GameDataBackupManager::s_shownBackupRecoveryStatusMessage = false;
}

// The first selected row in slot order, or null when none is selected; rows without a button are
// passed over.
GameSaveUI* SaveSelectionUI::SelectedRow() const
{
    for (const auto& row : m_saves)
        if (GameSaveUI* save = row.get(); save != nullptr && save->m_button && save->m_button->Selected())
            return save;
    return nullptr;
}

void SaveSelectionUI::Update()
{
    SettingsWindow* window = m_window.get();
    const GameMaster* master = GameMaster::Instance();
    if (window != nullptr && master != nullptr && master->m_inputManager &&
        master->m_inputManager->GetInputState(eGameInput::kDeleteSave) == eInputState::kDown)
    {
        const BottomRightButtons* options = window->m_options.get();
        const size_t deleteIndex = static_cast<size_t>(SettingsWindow::eSettingsOptions::kDelete);
        // The input counts only while the delete button is visible in the corner strip. The index
        // is checked against the strip's size first, as a strip may hold fewer buttons.
        if (options != nullptr && deleteIndex < options->m_buttons.size() && options->m_buttons[deleteIndex] &&
            options->m_buttons[deleteIndex]->entity()->activeInHierarchy())
            TrashCurrent();
    }
    const GameSaveUI* selected = SelectedRow();
    if (window == nullptr || selected == nullptr)
        return;
    const bool hasData = selected->HasData();
    // The options are set only when the row or its content has changed. Trashing the save in the
    // selected row keeps the row but turns hasData from true to false, so they are set again.
    if (selected == m_optionsRow && hasData == m_optionsHasData)
        return;
    m_optionsRow = selected;
    m_optionsHasData = hasData;
    window->SetOptions(false, false, true, hasData, false, "GLOBAL_UI_SELECT", false);
}

// True means that the panel has closed, false that it stays up. With no state manager the slot is
// -1 and the panel closes; with slot 1 current it closes if row 1 has data, and otherwise row 1 is
// told to save and the panel remains.
bool SaveSelectionUI::Back()
{
    const GameStateManager* states = GameMaster::Instance() != nullptr ? GameMaster::Instance()->m_gameStateManager.get() : nullptr;
    const int32_t current = states != nullptr ? states->currentSlot() : -1;
    GameSaveUI* row = current >= 0 && static_cast<size_t>(current) < m_saves.size() ? m_saves[static_cast<size_t>(current)].get() : nullptr;
    if (row == nullptr || row->HasData())
    {
        entity()->SetActive(false);
        return true;
    }
    // The current slot may not stay empty: it gets a new save, and the panel stays until it is written.
    row->SaveSelected();
    return false;
}

// Acts on the selected row, which need not be the slot in play; an empty row is ignored.
void SaveSelectionUI::TrashCurrent()
{
    GameSaveUI* row = SelectedRow();
    if (row != nullptr && row->HasData())
        row->TrashSave();
}

void SaveSelectionUI::DenyTrash()
{
    CallRecorder::Record("SaveSelectionUI.DenyTrash");
    if (GameSaveUI* row = m_saves.empty() ? nullptr : m_saves.front().get())
        row->DenyTrash();
}

void SaveSelectionUI::ReSelectMenu()
{
    ButtonMenu* menu = m_savesMenu.get();
    if (menu == nullptr)
        return;
    // An existing selection is kept, and the first entry is taken only when there is none. The
    // button is then looked up again, because a menu may still have nothing to select.
    if (menu->SelectedButton() == nullptr)
        menu->SetCurrentToFirst();
    if (ButtonTweener* button = menu->SelectedButton())
        button->Highlight(true, false, false);
    else
        CommonTools::Output::ErrorMsg("Selected Button was still null after being set, this shouldn't happen.");
}

// The value is kept in the panel as well as passed on to each row that has a button.
void SaveSelectionUI::UpdateAcceptingInput(bool accepting)
{
    m_acceptingInput = accepting;
    for (const auto& row : m_saves)
        if (GameSaveUI* save = row.get(); save != nullptr && save->m_button)
            save->m_button->SetAcceptingInput(accepting);
}

void SaveSelectionUI::SetControlType()
{
    for (const auto& row : m_saves)
        if (GameSaveUI* save = row.get())
            save->SetControlType();
}

void SaveSelectionUI::ResetStatics()
{
    // Back to the starting state, so the next SetupInitialSaveHeaders gets past its first check
    // and loads the headers again.
    s_savesSetup = eSaveSetupState::kUnInitialized;
    m_reSetupCoroutine = {};
}
