#pragma once

#include <array>
#include <deque>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/MD5Hasher.h"
#include "foundation/json/KZ_AsyncSerializer.h"

class GameDataSave;
class MyBinaryWriter;

// The save system: the save folder under the persistent data folder with its three game slots (data
// and header), the preferences file and the bonus-episode records; a queue of file writes and one of
// file reads, each worked off one entry at a time by a resumable routine on the game master that hands
// the file to the I/O thread and waits for it frame by frame; the cached slot headers; three
// completion events;
// the marks of a damaged file; and the retries of refused bonus-record operations. A plain object
// owned by the game master. Every file holds one envelope (marker, digest, scrambled payload), and
// is written beside its target and renamed over it only once whole.
class GameDataSaveManager
{
public:
    static constexpr int32_t c_numSlots = 3;
    static constexpr std::string_view c_genericSaveExtention = ".Save";
    static constexpr std::string_view c_ebbmarkSaveName = "Bonus";
    // Far beyond any real save; a file larger than its bound is refused as damaged before a byte of it
    // is read, so a file grown on the disk cannot take the phone's memory.
    static constexpr size_t c_maxSaveFileBytes = size_t{64} << 20;
    static constexpr size_t c_maxHeaderFileBytes = size_t{1} << 20;

    // The player's last answer to a corruption prompt: the slot of the last accepted recovery, or
    // kDenied; the values match the slot numbers.
    enum class eBackupRecoveryResponse : int32_t
    {
        kNone = -3,
        kPrefs = -1,
        kSlot1 = 0,
        kSlot2 = 1,
        kSlot3 = 2,
        kDenied = -4,
    };
    // Set back to kNone when the save-slot screen is set up.
    static inline eBackupRecoveryResponse s_failedLoadLastAcceptedSlot = eBackupRecoveryResponse::kNone;

    // One pending file write; the path is without its extension.
    struct SaveDataEntry
    {
        std::vector<uint8_t> saveableData;
        bool ebbmarkData = false;
        // The game slot whose cached header this write refreshes, else -1 (or -2 for a backup).
        int32_t slot = -1;
        std::string path;
        // Set by the save worker.
        bool success = false;
    };

    // One pending file read.
    struct LoadDataEntry
    {
        bool loadingHeader = false;
        bool loadingEbbmark = false;
        // 0 to 2 a game slot, -1 the preferences, -2 a backup.
        int32_t saveSlot = -1;
        // A header read from the slot's data, because its own header is missing or does not read.
        bool rebuildingHeader = false;
        std::string path;
        // The bytes read, once the read is finished.
        std::vector<uint8_t> loadedData;
        // Set by the load worker.
        bool success = false;
    };

    GameDataSaveManager();
    // Finishes the saves still under way, so no hand-back outlives the save system.
    ~GameDataSaveManager();
    GameDataSaveManager(const GameDataSaveManager&) = delete;
    GameDataSaveManager& operator=(const GameDataSaveManager&) = delete;
    // Starts the save system: the folder, then the preferences file is read (or a first one written).
    void Initialize();
    // For a run without saves: every save function is refused and the preferences in memory count as
    // read.
    void InitializePrefsWithoutLoadSave();
    // The per-frame step: completion events, then the next queued write or read, then the damaged
    // file prompts and the bonus-record retries.
    void Update();
    bool IsInitialized() const { return m_initialized; }
    // True while a write, or the game-state manager's checkpoint write or pause after a save, is
    // pending; the other also while a read is.
    bool IsProcessingOperation() const { return IsProcessingSaveOperation() || m_waitingForLoadCallback; }
    bool IsProcessingSaveOperation() const;
    // A file is being read or written, or the game state is being serialised for a write.
    bool IsReadingOrWriting() const { return m_waitingForSaveCallback || m_waitingForLoadCallback || m_serializationsInFlight > 0; }
    bool RecentCheckResultedInCorrupt() const { return m_loadFailedCheckBackup; }

    // Writes the text in its length-prefixed form; nothing without a writer.
    static void WriteString(std::string_view text, MyBinaryWriter* writer);

    // ---- paths (each creates the folder it names); slot numbers are clamped into 0..2 ----
    std::string GenericSlotPath() const;
    std::string GetSlotPathGeneric(std::string_view title) const;
    std::string GetHeaderPathGeneric(std::string_view title) const;
    std::string GetSlotPath(int32_t slot) const;
    std::string GetHeaderPath(int32_t slot) const;
    std::string GetPrefsPath() const;
    std::string GetEbbmarkPath(int32_t slot) const;
    // Whether the slot's header file, or for -1 the preferences file, exists.
    bool SlotExists(int32_t slot) const;
    // Whether the slot's data file exists: a slot with data and no header is damaged, not empty.
    bool SlotDataExists(int32_t slot) const;
    bool StandaloneCheckPrefsFileExists() const;

    // ---- saves and loads ----
    // Slot -1 writes the preferences; a game slot its data and header, the game-state model locked
    // while the background serializer writes it. False when refused.
    bool SaveToSlot(int32_t slot);
    // Saves into the folder titled lastMile: the slot data and header, or the bonus-episode record.
    // A backup reuses the envelopes of the last save when it has them, so its files are the very
    // bytes just written to the slot.
    bool SaveToLocation(const std::string& lastMile, bool savingBackup, bool ebbmarkData);
    // Writes the slot's bonus-episode record from the game-state model; refused while busy, and then
    // retried at the next idle step.
    bool SaveEbbmark(int32_t slot);
    // Queues a read of the slot's save (merged into the model) or, for -1, of the preferences (a
    // first preferences file is written when there is none). False when refused.
    bool LoadFromSlot(int32_t slot);
    // Queues a read of the slot's bonus-episode record, merged into the model; a slot without one
    // has its episode-4 data cleared instead. Refused while busy or a damaged file waits for its
    // prompt, and then retried at the next idle step.
    bool LoadEbbmark(int32_t slot);
    // Queues a read of the data file of the folder titled lastMile as a backup (slot -2): the model,
    // or the bonus-episode record, lands in its backup manager's loaded result.
    bool LoadFromLocation(const std::string& lastMile, bool ebbmarkData);
    // Reads every slot's header into the cache; onHeadersLoaded follows (at once when none exists).
    bool LoadAllHeaders();
    // Reads one slot's header into the cache.
    bool LoadHeaderFromSlot(int32_t slot);

    // ---- deletes and reset; each delete always answers false ----
    // Deletes a slot's data and header, and its bonus-episode record unless kept. Refused only
    // while both saving and loading are refused.
    bool TrashSlot(int32_t slot, bool keepEbbmark);
    // Deletes the files of the folder titled lastMile (a backup), then the folder.
    bool TrashSlot(const std::string& lastMile);
    // Deletes a slot's bonus-episode record; no status test.
    bool TrashEbbmark(int32_t slot);
    // Unblocks saving and forgets the cached headers; no file is touched.
    bool PerformFullReset();
    // The first preferences file; the store becomes ready once it is written.
    void AttemptSaveInitialPrefs();

    // Cached header of each game slot; none for an empty slot.
    std::array<std::unique_ptr<GameDataSave>, c_numSlots> m_currentHeaderSlots;

    // ---- the envelope around every save file (GameDataSaveManagerEnvelope.cpp) ----
    // Marker, MD5 digest of the plain payload, then the payload scrambled. The input is scrambled in
    // place, so the caller must not use it again.
    std::vector<uint8_t> GetHashedArray(std::vector<uint8_t>& initial);
    // The same with a hasher of the caller's own: any thread may wrap with its own hasher.
    static std::vector<uint8_t> Wrap(std::vector<uint8_t>& initial, QuorvEngine::MD5Hasher& hasher);
    // The plain payload of a file in the marked or the older unmarked form (digest, plain payload);
    // none, logged, when the bytes are too short or fail the digest.
    std::optional<std::vector<uint8_t>> CheckAndUnHashArray(std::span<const uint8_t> loaded);
    // The payload without any check: scrambled from behind the marker and digest, or plain from
    // behind the digest.
    static std::vector<uint8_t> UnHashArray(std::span<const uint8_t> loaded, bool decryptAlso);

    static constexpr size_t c_hashLength = QuorvEngine::MD5Hasher::c_digestLength;
    static constexpr std::array<uint8_t, 4> c_encryptNotify = {0x51, 0x37, 0x6E, 0xAA};

    QuorvEngine::Event<> onHeadersLoaded;
    QuorvEngine::Event<> onGameDataLoaded;
    QuorvEngine::Event<> onSaveOperationsComplete;
    // Called once when the first preferences file has been written or read.
    std::function<void()> notifyWhenSystemReady;

    // All save functions refused.
    static inline bool s_SaveFunctionsBlocked = false;
    // Read by the title screen; nothing sets it, a full reset clears it.
    bool m_needsSaveOnTitleScreen = false;

    // The envelopes last handed to the write queue: slot data (or preferences), slot header (none
    // after a preferences save) and bonus-episode record. Backup saves write them again.
    std::vector<uint8_t> m_currentSaveableData;
    std::vector<uint8_t> m_currentSaveableHeader;
    std::vector<uint8_t> m_currentSaveableEbbmark;

    // A read or a write is in progress.
    bool m_waitingForSaveCallback = false;
    bool m_waitingForLoadCallback = false;
    // A read failed or its file was damaged: the slot, and whether it was a bonus-episode record.
    bool m_loadFailedCheckBackup = false;
    bool m_loadFailedForEbbmark = false;
    int32_t m_failedLoadSlot = -1;
    // A refused bonus-record save or load waits for its retry.
    bool m_saveEbbmarkNextOperation = false;
    bool m_loadEbbmarkNextOperation = false;
    int32_t m_ebbmarkSaveSlot = -1;
    // Game slots with a file that is there but could not be read (not damaged): nothing is written
    // over them until a read of them succeeds or the player deletes them.
    std::array<bool, c_numSlots> m_unreadableSlots{};
    // The slot whose unreadable file the player has yet to be told about; -1 for none.
    int32_t m_unreadableNotice = -1;

    // ---- the queue machinery ----
    // The refusals of every save and load; true (logged) when refused.
    bool CheckSaveStatus() const;
    bool CheckLoadStatus() const;
    // Starts the worker of the front write or read on the game master; false (logged) when it could
    // not start.
    bool PerformBaseSave();
    bool PerformBaseLoad();
    // The front entry is done: removed, and the next one flagged for the next frame step, or the
    // completion when the queue ran empty. A forced retry keeps the entry at the front.
    void OnSaveFinished();
    void OnSaveFailed(bool forceRetry);
    void OnLoadFinished();
    void OnLoadFailed();
    // The front entry's file is there but could not be read: reported, and nothing is deleted.
    void OnLoadUnreadable(const std::string& reason);
    // The front entry's file is refused as damaged without being read.
    void OnLoadRefused();

private:
    // Wraps the payload into its envelope, keeps a copy in the buffer given and queues the write.
    bool QueueWrite(std::vector<uint8_t> payload, std::vector<uint8_t>* keep, std::string path, int32_t slot, bool ebbmark);
    // Queues the data entry and, with a header path, the header entry after it, and starts the write
    // queue unless it runs already.
    bool SetupSaveEntries(SaveDataEntry data, SaveDataEntry header);
    bool SetupEbbmarkSaveEntries(SaveDataEntry entry);
    bool QueueRead(std::string path, int32_t slot, bool header, bool ebbmark);
    // Hands the game-state model to the background serializer; the data and header are written when
    // it hands back. Else serialises it now and queues both writes.
    bool SerializeSlot(std::string dataPath, std::string headerPath, int32_t headerSlot, const char* blockingWarning);
    void HandleAsyncSerialize(std::string dataPath, std::string headerPath, int32_t slot, std::vector<uint8_t> header,
                              KZ_AsyncSerializer::FinishedSerialization result);
    bool PerformTrashOperation(const std::string& headerPath, const std::string& dataPath, const std::string& folderName, int32_t slot,
                               const std::string& bonusPath);
    // One run per entry: the front entry's file goes to the I/O thread, and the worker waits frame by
    // frame until it is done.
    QuorvEngine::Routine SaveWorker();
    QuorvEngine::Routine LoadWorker();
    // Takes the outcome of the front entry's file operation (waiting for it if it still runs).
    void FinishSaveStream();
    void FinishLoadStream();
    // A write that failed for a full disk tells the player, unless a popup is up already.
    static void ShowOutOfSpace(const std::string& reason);
    // Any other failed write is told too, unless a popup is up already.
    static void ShowSaveFailed(const std::string& reason);
    // A question about a damaged file can be put to the player now: its popup would be shown.
    bool FailedLoadCanAsk() const;
    void ShowUnreadable();
    // A damaged file of the entry: a header whose slot still has its data is read from that data;
    // anything else is marked for its prompt.
    void MarkDamaged(const LoadDataEntry& entry);
    // Queues a read of the slot's data for its header in place of a header that cannot be used;
    // false when the slot has no data file.
    bool QueueHeaderRebuild(int32_t slot);
    // The header of a slot made from its data's payload; none when the data does not read.
    std::unique_ptr<GameDataSave> RebuildHeader(int32_t slot, std::span<const uint8_t> payload) const;
    // Hands a read payload on by slot and kind; one that does not read is marked damaged.
    void HandLoadedPayload(const LoadDataEntry& entry, std::span<const uint8_t> payload);
    void MarkLoadFailed(int32_t slot, bool ebbmark);
    // The read queue has run empty after an entry of this kind, or goes on with the next entry.
    void AfterLoadEntry(bool ebbmark);
    // Every queued entry dropped: its worker could not start.
    void DropSaveQueue();
    void DropLoadQueue();
    void NotifySystemIsReady();
    void HandleFailedLoad();
    QuorvEngine::MD5Hasher& HashSystem();

    std::string m_genericSlotPath;
    std::deque<SaveDataEntry> m_nextSaveOperation;
    std::deque<LoadDataEntry> m_nextLoadOperation;
    // The front entry's file operation while the I/O thread runs it.
    std::unique_ptr<QuorvEngine::FileStream> m_saveStream;
    std::unique_ptr<QuorvEngine::FileStream> m_loadStream;
    std::unique_ptr<QuorvEngine::MD5Hasher> m_hashSystem;
    bool m_initialized = false;
    bool m_waitingForFullHeaderLoad = false;
    bool m_saveOperationsCompleted = false;
    bool m_loadOperationsCompleted = false;
    bool m_loadHeaderOperationsCompleted = false;
    // Start the worker of the next queued entry at the next frame step.
    bool m_nextSaveOp = false;
    bool m_nextLoadOp = false;
    // The running workers, stopped with the save system.
    QuorvEngine::Coroutine m_saveWorker;
    QuorvEngine::Coroutine m_loadWorker;
    // Being destroyed: what is queued is written at once, without workers.
    bool m_closing = false;
    // Background serialisations of the game state not yet handed back.
    int32_t m_serializationsInFlight = 0;
};
