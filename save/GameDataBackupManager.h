#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "save/GameDataSave.h"
#include "story/GameStateModel.h"

class GameDataSaveManager;

// Rolling backups of the save slots and the recovery of a damaged slot. After every slot save of the
// game-state manager the slot's files are copied into a backup folder of their own under the saves
// root, at most three per slot, the oldest going first. When a slot is found damaged the player is
// asked whether to recover: yes deletes the damaged files and restores the newest backup that
// loads, saving it back into the slot; no deletes them. The bonus-record manager derives from this
// one and differs only where its overrides say. Everything runs on the main thread, the routines on
// the game master; they wait for the save system's busy marks instead of locking.
class GameDataBackupManager
{
public:
    // One backup folder: "<title>_<slot, two digits>_<milliseconds since 1970 UTC>".
    struct TitleValues
    {
        int32_t m_slot = 0;
        double m_timeValue = 0.0;
        std::string m_name;
    };

    // What a backup load gave; m_success when m_data is present.
    struct BackupData
    {
        bool m_success = false;
        std::unique_ptr<GameStateModel> m_data;
    };

    virtual ~GameDataBackupManager();

    static GameDataBackupManager* Singleton();

    // Starts the backup-save routine for the slot unless one is running (of either manager).
    static void SaveBackup(int32_t slot);
    // Called by the save system's frame step for a slot whose data or header did not read.
    static void PromptUserOfDataCorrpution(int32_t slot);

    virtual std::string_view c_defaultBackupTitle() const { return "BackupSave"; }
    virtual int32_t c_maxRollingSaves() const { return 3; }
    // This manager's backups of the slot, oldest first; none for a slot outside 0..2.
    virtual std::vector<TitleValues> GetSaveEntriesForSlot(int32_t slot) const;
    // The same list after one frame.
    virtual QuorvEngine::Routine GetSaveEntriesForSlotAsync_CR(int32_t slot, std::function<void(std::vector<TitleValues>)> callback);
    virtual void UserBackupRecoveryApprove();
    virtual void UserBackupRecoveryPromptClose();
    virtual void UserBackupRecoveryDeny();
    virtual QuorvEngine::Routine SaveBackup_CR(int32_t slot);

    // Starts loading the newest backup of the slot that loads; false when there is none or a load
    // runs already.
    bool GetLatestBackup(int32_t slot, std::function<void(BackupData)> callback);
    void BackupRecoveryComplete(BackupData data);
    void UserBackupRecoverySuccess();
    void UserBackupRecoveryFailure();
    void BackupRecoveryOperationComplete();

    std::string FormatTitle(int32_t slot, int32_t iter) const;
    // A folder name read as a backup of the slot under the manager title: exactly three parts split
    // at "_", the title, the slot in two digits and a finite time; none otherwise.
    static std::optional<TitleValues> ReadTitle(std::string_view name, std::string_view title, int32_t slot);
    // The localised text of the key with "[SLOTNUM]" replaced by the slot as the player counts it
    // (01 for slot 0).
    static std::string SlotMessage(std::string_view key, int32_t slot);
    // Milliseconds since 1970-01-01 00:00 UTC, as text.
    static std::string GetCurrentBackupTime();

    // ---- shared by both managers ----
    // The slot of the open recovery; -1 when none.
    static inline int32_t s_corruptedSlot = -1;
    // The player accepted a recovery that still runs.
    static inline bool s_recoveryInProgress = false;
    // The status popup was shown since the save-slot screen was last set up.
    static inline bool s_shownBackupRecoveryStatusMessage = false;
    // One-shot: the end of a recovery, for the save-slot screen.
    static inline std::function<void()> s_onBackupRecoveryOperationComplete;
    // What the save system read from a backup.
    static inline std::unique_ptr<GameStateModel> s_loadedGSM;
    static inline std::unique_ptr<GameDataSave> s_loadedHeader;

    // Back to the start state (tests).
    static void ResetForTests();

protected:
    GameDataBackupManager() = default;

    // Shared steps behind the two managers' entries.
    void StartSaveBackup(int32_t slot);
    void Prompt(int32_t slot);
    // Steps 1 to 3 of GetLatestBackup; the caller keeps its own callback.
    bool BeginBackupLoad(int32_t slot);
    QuorvEngine::Routine LoadValidBackup_CR(std::vector<TitleValues> list);
    // A restored state was (or was not) queued to be saved back.
    void RecoveryRestored(bool saveQueued);
    void ShowStatusPopup(const char* title, const char* messageKey);

    // ---- where the twins differ ----
    virtual bool IsEbbmarkManager() const { return false; }
    // Deletes the damaged files of the slot (accept and decline).
    virtual void TrashDamagedFiles(int32_t slot);
    virtual void ResetCurrentSlotOnApprove();
    virtual void ResetCurrentSlotOnDeny();
    virtual void OnPromptClosed();
    // Loads the newest good backup with this manager's own completion.
    virtual bool StartRecoveryLoad(int32_t slot);
    // Runs after the backup save and after the loader's callback.
    virtual QuorvEngine::Routine AfterBackupSave_CR();
    virtual QuorvEngine::Routine AfterBackupLoad_CR();
    virtual void ClearLoadedResult();
    virtual bool HasLoadedResult() const;
    // Hands the loaded result (or none) to the waiting callback and forgets it.
    virtual void ReturnLoadedResult();
    // The shared body of both twins' ReturnLoadedResult.
    template <class Data, class Record>
    static void HandBack(std::unique_ptr<Record>& loaded, std::function<void(Data)>& callback)
    {
        Data data;
        data.m_data = std::move(loaded);
        data.m_success = data.m_data != nullptr;
        if (std::function<void(Data)> waiting = std::exchange(callback, nullptr))
            waiting(std::move(data));
    }

    // The save system, or none.
    static GameDataSaveManager* Saves();
    // The save system reads or writes a file.
    static bool SavesBusy();

    // The backup-save routine, shared by both managers.
    static inline QuorvEngine::Coroutine s_saveCR;
    // This manager's backup-load routine and its completion.
    QuorvEngine::Coroutine m_getBackupCR;
    std::function<void(BackupData)> m_backupReturnCallback;

private:
    static bool RoutineRunning(QuorvEngine::Coroutine routine);
};
