#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "save/GameDataBackupManager.h"
#include "save/GameDataSaveEbbmark.h"

// The backup twin for the slots' bonus-episode records: one backup per slot, kept after every bonus
// record the game-state manager saves; a damaged record is recovered from it, and the slot is saved
// again when its header does not yet show the bonus episode's progress.
class GameDataEbbmarkBackupManager : public GameDataBackupManager
{
public:
    struct EbbmarkBackupData
    {
        bool m_success = false;
        std::unique_ptr<GameDataSaveEbbmark> m_data;
    };

    static GameDataEbbmarkBackupManager* Singleton();

    static void SaveBackup(int32_t slot);
    static void PromptUserOfDataCorrpution(int32_t slot);

    std::string_view c_defaultBackupTitle() const override { return "BackupBonusSave"; }
    int32_t c_maxRollingSaves() const override { return 1; }

    bool GetLatestBackup(int32_t slot, std::function<void(EbbmarkBackupData)> callback);
    void BackupRecoveryComplete(EbbmarkBackupData data);

    // The record read from a bonus backup.
    static inline std::unique_ptr<GameDataSaveEbbmark> s_loadedEbbmarkData;

    static void ResetForTests();

protected:
    bool IsEbbmarkManager() const override { return true; }
    void TrashDamagedFiles(int32_t slot) override;
    void ResetCurrentSlotOnApprove() override;
    void ResetCurrentSlotOnDeny() override;
    void OnPromptClosed() override {}
    bool StartRecoveryLoad(int32_t slot) override;
    QuorvEngine::Routine AfterBackupSave_CR() override;
    QuorvEngine::Routine AfterBackupLoad_CR() override;
    void ClearLoadedResult() override;
    bool HasLoadedResult() const override;
    void ReturnLoadedResult() override;

private:
    // In episode 4 the slot is saved again when its cached header does not show the bonus episode's
    // state; after a backup save a changed photo variable also asks for it.
    static void CheckSlotHeader(bool photoCounts);

    std::function<void(EbbmarkBackupData)> m_ebbmarkReturnCallback;
};
