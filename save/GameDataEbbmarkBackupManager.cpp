/*
 * Runs the bonus-episode side of the backup scheme: the static entries go through this manager's
 * own singleton into the base's shared steps, which reach its overrides by virtual call. A
 * recovery goes from StartRecoveryLoad to GetLatestBackup, and the record that was read waits in a
 * static until ReturnLoadedResult hands it to BackupRecoveryComplete, which merges it into the
 * current model. Both After routines wait for the save system and then let CheckSlotHeader decide
 * whether the slot's header must be written again.
 */
#include "save/GameDataEbbmarkBackupManager.h"

#include <algorithm>

#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveEbbmark.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateManager.h"

namespace {

}  // namespace

GameDataEbbmarkBackupManager* GameDataEbbmarkBackupManager::Singleton()
{
    static std::unique_ptr<GameDataEbbmarkBackupManager> s_singleton(new GameDataEbbmarkBackupManager());
    return s_singleton.get();
}

void GameDataEbbmarkBackupManager::SaveBackup(int32_t slot) { Singleton()->StartSaveBackup(slot); }

void GameDataEbbmarkBackupManager::PromptUserOfDataCorrpution(int32_t slot) { Singleton()->Prompt(slot); }

// Clears only what this manager adds; the statics shared with the base, such as s_saveCR and
// s_corruptedSlot, are not touched here.
void GameDataEbbmarkBackupManager::ResetForTests()
{
    s_loadedEbbmarkData.reset();
    Singleton()->m_getBackupCR = {};
    Singleton()->m_ebbmarkReturnCallback = nullptr;
}

void GameDataEbbmarkBackupManager::TrashDamagedFiles(int32_t slot)
{
    if (GameDataSaveManager* saves = Saves())
        saves->TrashEbbmark(slot);
}

void GameDataEbbmarkBackupManager::ResetCurrentSlotOnApprove()
{
    if (GameStateManager* manager = GameMaster::States())
        manager->ClearOutE4Data();
}

void GameDataEbbmarkBackupManager::ResetCurrentSlotOnDeny()
{
    ResetCurrentSlotOnApprove();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kMainMenu);
}

bool GameDataEbbmarkBackupManager::StartRecoveryLoad(int32_t slot)
{
    return GetLatestBackup(slot, [this](EbbmarkBackupData data) { BackupRecoveryComplete(std::move(data)); });
}

bool GameDataEbbmarkBackupManager::GetLatestBackup(int32_t slot, std::function<void(EbbmarkBackupData)> callback)
{
    // The callback is stored only once the load is accepted, so a refused call cannot replace the
    // callback of a load that is still running.
    if (!BeginBackupLoad(slot))
        return false;
    m_ebbmarkReturnCallback = std::move(callback);
    return true;
}

void GameDataEbbmarkBackupManager::ClearLoadedResult() { s_loadedEbbmarkData.reset(); }

bool GameDataEbbmarkBackupManager::HasLoadedResult() const { return s_loadedEbbmarkData != nullptr; }

// HandBack empties the callback member before calling it, so one load answers its caller at most
// once, with m_success false when no record was read.
void GameDataEbbmarkBackupManager::ReturnLoadedResult() { HandBack(s_loadedEbbmarkData, m_ebbmarkReturnCallback); }

void GameDataEbbmarkBackupManager::BackupRecoveryComplete(EbbmarkBackupData data)
{
    GameDataSaveManager* saves = Saves();
    // A record that cannot be applied changes nothing and counts as no backup.
    if (!data.m_success || saves == nullptr || !data.m_data->ApplyToGameState())
    {
        UserBackupRecoveryFailure();
        return;
    }
    // The damaged files go only after the record is in the model, because SaveEbbmark then writes
    // the slot's new record; its answer tells the base whether that save was queued.
    TrashDamagedFiles(s_corruptedSlot);
    RecoveryRestored(saves->SaveEbbmark(s_corruptedSlot));
}

QuorvEngine::Routine GameDataEbbmarkBackupManager::AfterBackupSave_CR()
{
    while (Saves() != nullptr && Saves()->IsProcessingOperation())
        co_await QuorvEngine::NextFrame{};
    // The handle is shared by both managers and blocks a new backup save while it runs, so it is
    // released before the check, which may itself save the slot.
    s_saveCR = {};
    CheckSlotHeader(true);
}

QuorvEngine::Routine GameDataEbbmarkBackupManager::AfterBackupLoad_CR()
{
    while (SavesBusy())
        co_await QuorvEngine::NextFrame{};
    CheckSlotHeader(false);
}

void GameDataEbbmarkBackupManager::CheckSlotHeader(bool photoCounts)
{
    GameStateManager* manager = GameMaster::States();
    GameDataSaveManager* saves = Saves();
    if (manager == nullptr || saves == nullptr || manager->GetCurrentModel() == nullptr)
        return;
    // The photo flag is taken and cleared only after a backup save; after a load photoCounts is
    // false, the exchange is skipped and the flag stays for later.
    bool save = photoCounts && std::exchange(GameStateModel::s_changedPhotoVariable, false);
    using eState = EpisodePlaythroughModel::eEpisodePlayState;
    const eState state = manager->GetCurrentModel()->GetEpisodeStateByNumber(4);
    const int32_t slot = manager->m_currentSlot;
    if ((state == eState::kInProgress || state == eState::kFinished) && slot >= 0 && slot < GameDataSaveManager::c_numSlots)
    {
        const GameDataSave* header = saves->m_currentHeaderSlots[slot].get();
        // Episode 4 sits at index 3, so the size test must come before the comparison. With the
        // model at kInProgress, a header of three entries, or one whose fourth entry is anything
        // else, causes a save.
        save = save || header == nullptr || header->cachedEpisodes.size() < 4 || header->cachedEpisodes[3] != state;
    }
    if (save)
        saves->SaveToSlot(slot);
}
