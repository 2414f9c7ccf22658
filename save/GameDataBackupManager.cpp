/*
 * Keeps a limited set of backup saves for each game slot and restores one when a slot's save is
 * damaged. StartSaveBackup runs a coroutine that trashes the oldest backups and then writes a new
 * one. Prompt gets the player's answer; approval loads backups from the newest back until one
 * works, copies it into the current model and saves it to the slot, while denial trashes the
 * damaged files. The coroutines run on the game master and wait whenever the save manager is
 * reading or writing. Slot, progress flag and loaded result are static, so they are shared by all
 * managers of this kind.
 */
#include "save/GameDataBackupManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SplashScreenWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateManager.h"
#include "tools/PlotloomClient.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/LoadingWindow.h"

using CommonTools::Output;

namespace {

bool IsCurrentSlot(int32_t slot)
{
    const GameStateManager* manager = GameMaster::States();
    return manager != nullptr && manager->m_currentSlot == slot;
}

bool IsGameSlot(int32_t slot) { return slot >= 0 && slot < GameDataSaveManager::c_numSlots; }

// "12.5" as 12.5; anything but a whole finite number is none.
bool ParseTime(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    // std::from_chars stops at the first character it cannot use, so the end must be compared:
    // "12.5x" parses 12.5 but is refused. It also accepts "inf" and "nan", hence the finite test;
    // a NaN time would break the ordering that std::sort relies on.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

GameDataBackupManager::~GameDataBackupManager() = default;

GameDataBackupManager* GameDataBackupManager::Singleton()
{
    // Built on the first call and kept until the program ends, so popup actions and callbacks that
    // capture this stay valid.
    static std::unique_ptr<GameDataBackupManager> s_singleton(new GameDataBackupManager());
    return s_singleton.get();
}

void GameDataBackupManager::SaveBackup(int32_t slot) { Singleton()->StartSaveBackup(slot); }

void GameDataBackupManager::PromptUserOfDataCorrpution(int32_t slot) { Singleton()->Prompt(slot); }

void GameDataBackupManager::ResetForTests()
{
    s_corruptedSlot = -1;
    s_recoveryInProgress = false;
    s_shownBackupRecoveryStatusMessage = false;
    s_onBackupRecoveryOperationComplete = nullptr;
    s_loadedGSM.reset();
    s_loadedHeader.reset();
    s_saveCR = {};
    Singleton()->m_getBackupCR = {};
    Singleton()->m_backupReturnCallback = nullptr;
}

GameDataSaveManager* GameDataBackupManager::Saves()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

// Without a save manager this is false, so the loops that wait on it end instead of spinning
// forever.
bool GameDataBackupManager::SavesBusy()
{
    const GameDataSaveManager* saves = Saves();
    return saves != nullptr && saves->IsReadingOrWriting();
}

// A handle alone does not prove that the routine still runs, so the game master is asked as well.
// An empty handle or a missing master counts as not running.
bool GameDataBackupManager::RoutineRunning(QuorvEngine::Coroutine routine)
{
    const GameMaster* master = GameMaster::Instance();
    return routine && master != nullptr && master->IsCoroutineRunning(routine);
}

// ------------------------------------------------------------------------------------------ listing

std::vector<GameDataBackupManager::TitleValues> GameDataBackupManager::GetSaveEntriesForSlot(int32_t slot) const
{
    std::vector<TitleValues> entries;
    const GameDataSaveManager* saves = Saves();
    if (!IsGameSlot(slot) || saves == nullptr)
        return entries;
    // With an error code, a folder that is missing or cannot be opened gives an empty list rather
    // than an exception.
    std::error_code error;
    // A link named like a backup is none: rotating it out would delete the files it points at.
    for (const std::filesystem::directory_entry& folder : std::filesystem::directory_iterator(saves->GenericSlotPath(), error))
        if (!folder.is_symlink(error) && folder.is_directory(error))
            if (std::optional<TitleValues> entry = ReadTitle(folder.path().filename().string(), c_defaultBackupTitle(), slot))
                entries.push_back(std::move(*entry));
    // By the time as a number, so a longer number is never taken for an earlier one.
    std::sort(entries.begin(), entries.end(), [](const TitleValues& a, const TitleValues& b) {
        // Equal times fall back to the name, so the order does not depend on how the file system
        // lists the folders.
        return a.m_timeValue != b.m_timeValue ? a.m_timeValue < b.m_timeValue : a.m_name < b.m_name;
    });
    // Oldest first is a rule others rely on: SaveBackup_CR trashes from the front and
    // LoadValidBackup_CR tries from the back.
    return entries;
}

// Accepts exactly three parts: title, two-digit slot and time. With title "T" and slot 3,
// "T_03_1700.5" has its underscores at 1 and 4, so the slot part is "03" and the time 1700.5. A
// third underscore is refused, and the title itself must contain none or nothing would match.
std::optional<GameDataBackupManager::TitleValues> GameDataBackupManager::ReadTitle(std::string_view name, std::string_view title,
                                                                                 int32_t slot)
{
    const size_t first = name.find('_');
    const size_t second = first == std::string_view::npos ? std::string_view::npos : name.find('_', first + 1);
    if (second == std::string_view::npos || name.find('_', second + 1) != std::string_view::npos)
        return std::nullopt;
    TitleValues entry;
    if (name.substr(0, first) != title || name.substr(first + 1, second - first - 1) != fmt::format("{0:02}", slot) ||
        !ParseTime(name.substr(second + 1), entry.m_timeValue))
        return std::nullopt;
    entry.m_slot = slot;
    entry.m_name = std::string(name);
    return entry;
}

QuorvEngine::Routine GameDataBackupManager::GetSaveEntriesForSlotAsync_CR(int32_t slot,
                                                                          std::function<void(std::vector<TitleValues>)> callback)
{
    // The wait comes first, so the callback runs in a later frame and not inside the caller's own
    // call.
    co_await QuorvEngine::NextFrame{};
    if (callback)
        callback(GetSaveEntriesForSlot(slot));
}

// Builds the name that ReadTitle takes apart, so the two must change together. Slot 3 is written
// as "03"; the second parameter has no effect.
std::string GameDataBackupManager::FormatTitle(int32_t slot, int32_t /*iter*/) const
{
    return fmt::format("{0}_{1:02}_{2}", c_defaultBackupTitle(), slot, GetCurrentBackupTime());
}

std::string GameDataBackupManager::GetCurrentBackupTime()
{
    using namespace std::chrono;
    const double milliseconds = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    // With "{}" fmt writes the shortest text that reads back as the same double, so ParseTime
    // recovers the exact time, fraction included.
    return fmt::format("{}", milliseconds);
}

// -------------------------------------------------------------------------------------- backup save

void GameDataBackupManager::StartSaveBackup(int32_t slot)
{
    CallRecorder::Record(fmt::format("{0}.SaveBackup {1}", IsEbbmarkManager() ? "GameDataEbbmarkBackupManager" : "GameDataBackupManager", slot));
    // The handle is static, so one backup save runs at a time across all managers. A request made
    // meanwhile is dropped, not queued.
    if (RoutineRunning(s_saveCR))
    {
        Output::WarningMsg("Cannot save backup because the backup save coroutine is still running");
        return;
    }
    if (GameMaster* master = GameMaster::Instance())
        s_saveCR = master->StartCoroutine(SaveBackup_CR(slot));
}

QuorvEngine::Routine GameDataBackupManager::SaveBackup_CR(int32_t slot)
{
    std::vector<TitleValues> entries = GetSaveEntriesForSlot(slot);
    // Makes room for the new backup: with a limit of 3 and 3 entries, one is trashed, 2 remain and
    // the save brings it back to 3. The empty test protects front() if the limit is 0 or less.
    while (!entries.empty() && static_cast<int32_t>(entries.size()) >= c_maxRollingSaves())
    {
        // A delete is refused while a file is read or written, and a refused one would leave a backup
        // too many.
        while (SavesBusy())
            co_await QuorvEngine::NextFrame{};
        if (GameDataSaveManager* saves = Saves())
            saves->TrashSlot(entries.front().m_name);
        // Waits for the delete itself to finish before the next one or the save is requested.
        while (SavesBusy())
            co_await QuorvEngine::NextFrame{};
        co_await QuorvEngine::NextFrame{};
        // Removed from the local list whether or not a save manager was there to trash it, so the
        // loop always ends.
        entries.erase(entries.begin());
    }
    const std::string title = FormatTitle(slot, 0);
    while (SavesBusy())
        co_await QuorvEngine::NextFrame{};
    if (GameDataSaveManager* saves = Saves())
        saves->SaveToLocation(title, true, IsEbbmarkManager());
    co_await AfterBackupSave_CR();
    // Cleared only after the follow-up step, so a new backup is refused until that step has
    // finished too.
    s_saveCR = {};
}

QuorvEngine::Routine GameDataBackupManager::AfterBackupSave_CR() { co_return; }

QuorvEngine::Routine GameDataBackupManager::AfterBackupLoad_CR() { co_return; }

// ------------------------------------------------------------------------------------------- prompt

void GameDataBackupManager::Prompt(int32_t slot)
{
    CallRecorder::Record(fmt::format("{0}.PromptUserOfDataCorrpution {1}",
                                     IsEbbmarkManager() ? "GameDataEbbmarkBackupManager" : "GameDataBackupManager", slot));
    if (s_recoveryInProgress)
    {
        Output::WarningMsg("Recovery Prompt attempted while another recovery is in progress");
        return;
    }
    using eResponse = GameDataSaveManager::eBackupRecoveryResponse;
    // An earlier answer is reused. A denial holds for every slot, while an approval is stored as
    // the slot number itself: after approving slot 2, slot 2 skips the question and slot 1 is
    // still asked about.
    const bool answered = GameDataSaveManager::s_failedLoadLastAcceptedSlot == eResponse::kDenied ||
                          static_cast<int32_t>(GameDataSaveManager::s_failedLoadLastAcceptedSlot) == slot;
    CUIManager* ui = CUIManager::Instance();
    // The splash is held only for a question the player can see (the save system waits for one).
    if (!answered && (ui == nullptr || !ui->CanShowPopup()))
    {
        Output::WarningMsg(fmt::format("The recovery prompt for slot {0} cannot be shown before the UI is in", slot));
        return;
    }
    SplashScreenWindow::s_SplashPaused = true;
    // Must be set before either answer runs, since both read the slot from here and not from a
    // parameter.
    s_corruptedSlot = slot;
    if (GameDataSaveManager::s_failedLoadLastAcceptedSlot == eResponse::kDenied)
    {
        UserBackupRecoveryDeny();
        return;
    }
    if (static_cast<int32_t>(GameDataSaveManager::s_failedLoadLastAcceptedSlot) == slot)
    {
        UserBackupRecoveryApprove();
        return;
    }
    CUIManager::PopupContent popup;
    popup.title = fmt::format("Save possibly corrupted in slot {0}", slot);
    popup.message = SlotMessage("GLOBAL_CODE_SAVEFILECORRUPTED", slot);
    popup.button1 = OmbrelLanguage::Get("GLOBAL_CODE_YES");
    popup.button2 = OmbrelLanguage::Get("GLOBAL_CODE_NO");
    popup.action1 = [this] { UserBackupRecoveryApprove(); };
    popup.action2 = [this] { UserBackupRecoveryDeny(); };
    popup.input1 = eGameInput::kMenuSelect;
    popup.input2 = eGameInput::kMenuBack;
    // ui cannot be null here: an unanswered prompt without a usable UI returned earlier, and so
    // did both answered cases.
    ui->EnablePopup(std::move(popup));
}

// Fills in the slot number as the player counts it, from one: slot 0 becomes "01". Each search
// resumes after the inserted number, and 9 is the length of "[SLOTNUM]".
std::string GameDataBackupManager::SlotMessage(std::string_view key, int32_t slot)
{
    std::string message = OmbrelLanguage::Get(key);
    const std::string slotNumber = fmt::format("{0:02}", slot + 1);
    for (size_t at = message.find("[SLOTNUM]"); at != std::string::npos; at = message.find("[SLOTNUM]", at + slotNumber.size()))
        message.replace(at, 9, slotNumber);
    return message;
}

// ------------------------------------------------------------------------------------------- answers

void GameDataBackupManager::UserBackupRecoveryApprove()
{
    // Blocks further prompts until UserBackupRecoveryPromptClose clears it, which every outcome of
    // an approval ends in.
    s_recoveryInProgress = true;
    LoadingWindow::s_disallowPausing = true;
    PlotloomClient::ShowLoading();
    const int32_t slot = s_corruptedSlot;
    // Remembered so that a later prompt for the same slot goes straight to recovery without asking
    // again.
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = static_cast<GameDataSaveManager::eBackupRecoveryResponse>(slot);
    // The damaged files stay until a backup has loaded to take their place (BackupRecoveryComplete).
    if (IsGameSlot(slot) && IsCurrentSlot(slot))
        ResetCurrentSlotOnApprove();
    // False means that no load was started and no callback will come, so the failure has to be
    // reported from here.
    if (!StartRecoveryLoad(slot))
        UserBackupRecoveryFailure();
}

// Needs no loading and no status popup: the splash is released at once and the operation completes
// within this call.
void GameDataBackupManager::UserBackupRecoveryDeny()
{
    SplashScreenWindow::s_SplashPaused = false;
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = GameDataSaveManager::eBackupRecoveryResponse::kDenied;
    const int32_t slot = s_corruptedSlot;
    // A slot outside the game's range has no files trashed and no state reset, but the operation
    // still completes.
    if (IsGameSlot(slot))
    {
        TrashDamagedFiles(slot);
        if (IsCurrentSlot(slot))
            ResetCurrentSlotOnDeny();
    }
    BackupRecoveryOperationComplete();
}

void GameDataBackupManager::TrashDamagedFiles(int32_t slot)
{
    if (GameDataSaveManager* saves = Saves())
        saves->TrashSlot(slot, true);
}

void GameDataBackupManager::ResetCurrentSlotOnApprove()
{
    if (GameStateManager* manager = GameMaster::States())
        manager->ResetStateToInitial();
}

// Goes further than the reset on approval: no backup will follow, so the data manager is told that
// loading is over and the game returns to the main menu.
void GameDataBackupManager::ResetCurrentSlotOnDeny()
{
    ResetCurrentSlotOnApprove();
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    if (master->m_gameDataManager)
        master->m_gameDataManager->SaveDataLoaded();
    if (master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kMainMenu);
}

void GameDataBackupManager::OnPromptClosed()
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameDataManager)
        master->m_gameDataManager->SaveDataLoaded();
}

// ------------------------------------------------------------------------------------ backup loading

bool GameDataBackupManager::StartRecoveryLoad(int32_t slot)
{
    return GetLatestBackup(slot, [this](BackupData data) { BackupRecoveryComplete(std::move(data)); });
}

bool GameDataBackupManager::GetLatestBackup(int32_t slot, std::function<void(BackupData)> callback)
{
    if (!BeginBackupLoad(slot))
        return false;
    // Stored only once a load has started, so a refused request does not replace the callback of a
    // retrieval already under way.
    m_backupReturnCallback = std::move(callback);
    return true;
}

bool GameDataBackupManager::BeginBackupLoad(int32_t slot)
{
    std::vector<TitleValues> entries = GetSaveEntriesForSlot(slot);
    if (entries.empty())
    {
        Output::Msg(fmt::format("Backup retrieval attempted, no backups found for slot {0}", slot));
        return false;
    }
    if (RoutineRunning(m_getBackupCR))
    {
        Output::WarningMsg("Cannot retrieve latest backup because a retrieval is already in progress");
        return false;
    }
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return false;
    // The list is moved into the coroutine, which therefore works on the backups found now and
    // does not read the folder again.
    m_getBackupCR = master->StartCoroutine(LoadValidBackup_CR(std::move(entries)));
    return true;
}

QuorvEngine::Routine GameDataBackupManager::LoadValidBackup_CR(std::vector<TitleValues> list)
{
    // Runs at once up to its first wait below, which comes before any callback: the caller of
    // BeginBackupLoad keeps its callback meanwhile.
    while (SavesBusy())
        co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::NextFrame{};
    // A result left from an earlier load would end the search below at once and be handed back as
    // this slot's backup.
    ClearLoadedResult();
    // Newest first: a backup that is missing or damaged leaves no result, and the next older one is
    // tried.
    size_t next = list.size();
    while (next > 0)
    {
        // A load only shows its outcome once the save manager is idle, so the wait must come
        // before the result is tested. With three entries, index 2 is loaded first, then 1, then
        // 0, stopping as soon as one has left a result.
        while (SavesBusy())
            co_await QuorvEngine::NextFrame{};
        if (HasLoadedResult())
            break;
        --next;
        if (GameDataSaveManager* saves = Saves())
            saves->LoadFromLocation(list[next].m_name, IsEbbmarkManager());
    }
    // After the oldest entry is requested the loop ends with that load possibly still running, so
    // it is waited for here.
    while (SavesBusy())
        co_await QuorvEngine::NextFrame{};
    // Reached with or without a result, so the waiting side also learns when no backup could be
    // loaded.
    ReturnLoadedResult();
    co_await AfterBackupLoad_CR();
    m_getBackupCR = {};
}

void GameDataBackupManager::ClearLoadedResult()
{
    s_loadedGSM.reset();
    s_loadedHeader.reset();
}

bool GameDataBackupManager::HasLoadedResult() const { return s_loadedGSM != nullptr; }

void GameDataBackupManager::ReturnLoadedResult() { HandBack(s_loadedGSM, m_backupReturnCallback); }

// ----------------------------------------------------------------------------------- recovery steps

void GameDataBackupManager::BackupRecoveryComplete(BackupData data)
{
    GameStateManager* manager = GameMaster::States();
    GameDataSaveManager* saves = Saves();
    // All conditions are tested before anything is deleted, so a failed recovery leaves the
    // damaged files where they are.
    if (!data.m_success || manager == nullptr || saves == nullptr || manager->GetCurrentModel() == nullptr)
    {
        UserBackupRecoveryFailure();
        return;
    }
    TrashDamagedFiles(s_corruptedSlot);
    // The model is reset before the backup is copied in, and only then saved to the slot whose
    // files were just trashed.
    manager->ResetStateToInitial();
    manager->GetCurrentModel()->SetFromExisting(data.m_data.get());
    RecoveryRestored(saves->SaveToSlot(s_corruptedSlot));
}

void GameDataBackupManager::RecoveryRestored(bool saveQueued)
{
    GameDataSaveManager* saves = Saves();
    // A queued save is not yet a written one. Success is reported when the save manager announces
    // that its operations are complete.
    if (saveQueued && saves != nullptr)
    {
        // Removing the handler first keeps it from being subscribed twice, which could report one
        // recovery two times.
        saves->onSaveOperationsComplete.Unsubscribe(this, &GameDataBackupManager::UserBackupRecoverySuccess);
        saves->onSaveOperationsComplete.Subscribe(this, &GameDataBackupManager::UserBackupRecoverySuccess);
        return;
    }
    Output::WarningMsg("Backup data was recovered and set to the current model but could not save the recovered data back to the disk");
    UserBackupRecoveryFailure();
}

void GameDataBackupManager::UserBackupRecoverySuccess()
{
    // The handler serves one recovery; left subscribed, it would run again after later, ordinary
    // saves.
    if (GameDataSaveManager* saves = Saves())
        saves->onSaveOperationsComplete.Unsubscribe(this, &GameDataBackupManager::UserBackupRecoverySuccess);
    ShowStatusPopup("Save recovered!", "GLOBAL_CODE_SAVEFILERECOVERYSUCCESS");
}

void GameDataBackupManager::UserBackupRecoveryFailure() { ShowStatusPopup("Save lost...", "GLOBAL_CODE_SAVEFILERECOVERYFAILURE"); }

void GameDataBackupManager::ShowStatusPopup(const char* title, const char* messageKey)
{
    CUIManager* ui = CUIManager::Instance();
    // Once per set-up of the save-slot screen; later recoveries close silently.
    if (s_shownBackupRecoveryStatusMessage || ui == nullptr)
    {
        // Skipping the popup must not skip the closing steps, which release the flags and the
        // loading display set on approval.
        UserBackupRecoveryPromptClose();
        return;
    }
    CUIManager::PopupContent popup;
    popup.title = title;
    popup.message = OmbrelLanguage::Get(messageKey);
    popup.button1 = OmbrelLanguage::Get("GLOBAL_CODE_OKAY");
    popup.action1 = [this] { UserBackupRecoveryPromptClose(); };
    popup.input1 = eGameInput::kMenuSelect;
    ui->EnablePopup(std::move(popup));
    // One flag covers both messages, so a popup about a failure also silences a later one about a
    // success.
    s_shownBackupRecoveryStatusMessage = true;
}

// The common end of an approved recovery, with or without a popup. It undoes what the approval and
// the prompt set, and comes to the completion callback last, when the flags are already released.
void GameDataBackupManager::UserBackupRecoveryPromptClose()
{
    s_recoveryInProgress = false;
    s_corruptedSlot = -1;
    SplashScreenWindow::s_SplashPaused = false;
    PlotloomClient::HideLoading();
    OnPromptClosed();
    LoadingWindow::s_disallowPausing = false;
    BackupRecoveryOperationComplete();
}

void GameDataBackupManager::BackupRecoveryOperationComplete()
{
    // The stored callback is emptied before it is called, so it runs once and may store a new one
    // itself.
    if (std::function<void()> complete = std::exchange(s_onBackupRecoveryOperationComplete, nullptr))
        complete();
    // A denial arrives here without passing through UserBackupRecoveryPromptClose, so the slot has
    // to be cleared here as well.
    s_corruptedSlot = -1;
}
