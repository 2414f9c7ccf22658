#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/platform/MD5Hasher.h"
#include "foundation/json/KZ_AsyncSerializer.h"

class MyBinaryWriter;

// The save system: slots, save and load queues. A plain object owned by the game master.
//
// Until the save envelope and the slot headers exist, a slot's save is the bare payload of the
// game-state model in the slot's file under the persistent folder, and the slot exists when that
// file does; a slot's bonus-episode record is likewise the bare record in a file of its own.
class GameDataSaveManager
{
public:
    static constexpr int32_t c_numSlots = 3;

    GameDataSaveManager();
    // Finishes the saves still under way, so no hand-back outlives the save system.
    ~GameDataSaveManager();
    // Starts the save system: the preferences count as read, and the slots are known at once, so
    // the headers count as read too.
    void Initialize();
    // The per-frame step: a queued load completes here.
    void Update();
    // True while a save, a load, or the game-state manager's checkpoint write or pause after a save
    // is pending.
    bool IsProcessingOperation() const { return IsProcessingSaveOperation() || m_waitingForLoadCallback; }
    bool IsProcessingSaveOperation() const;

    // Writes the text in its length-prefixed form; nothing without a writer.
    static void WriteString(std::string_view text, MyBinaryWriter* writer);

    static std::string SlotFileName(int32_t slot);
    static std::string EbbmarkFileName(int32_t slot);
    bool SlotExists(int32_t slot) const;
    // Queues a load of the slot's save into the game-state manager's model; false when refused.
    bool LoadFromSlot(int32_t slot);
    // Writes the game-state model into the slot's save: in the background while the model is
    // locked, or at once when the serializer refuses it. False when refused.
    bool SaveToSlot(int32_t slot);
    bool SaveToLocation(const std::string& path);
    // Writes the slot's bonus-episode record from the game-state model; false when refused.
    bool SaveEbbmark(int32_t slot);
    // Queues a load of the slot's bonus-episode record, merged into the model when it completes; a
    // slot without one has its episode-4 data cleared instead. False when refused.
    bool LoadEbbmark(int32_t slot);

    // ---- the envelope around every save file (GameDataSaveManagerEnvelope.cpp) ----
    // Marker, MD5 digest of the plain payload, then the payload scrambled. The input is scrambled in
    // place, so the caller must not use it again.
    std::vector<uint8_t> GetHashedArray(std::vector<uint8_t>& initial);
    // The plain payload of a file in the marked or the older unmarked form (digest, plain payload);
    // none, logged, when the bytes are too short or fail the digest.
    std::optional<std::vector<uint8_t>> CheckAndUnHashArray(std::span<const uint8_t> loaded);
    // The payload without any check: scrambled from behind the marker and digest, or plain from
    // behind the digest.
    static std::vector<uint8_t> UnHashArray(std::span<const uint8_t> loaded, bool decryptAlso);

    static constexpr size_t c_hashLength = QuorvEngine::MD5Hasher::c_digestLength;
    const std::array<uint8_t, 4> c_encryptNotify = {0x51, 0x37, 0x6E, 0xAA};

    QuorvEngine::Event<> onHeadersLoaded;
    QuorvEngine::Event<> onGameDataLoaded;
    QuorvEngine::Event<> onSaveOperationsComplete;

    // A load is running; the last load failed and waits for the backup check (with its slot, and
    // whether it was of a bonus-episode record).
    bool m_waitingForLoadCallback = false;
    bool m_loadFailedCheckBackup = false;
    bool m_loadFailedForEbbmark = false;
    int32_t m_failedLoadSlot = -1;

private:
    // Refusals shared by every save and load.
    bool CanStartOperation() const;
    // The load the next frame step completes: a slot's save or its bonus-episode record.
    bool QueueLoad(int32_t slot, bool ebbmark);
    void CompleteLoad();
    void CompleteEbbmarkLoad(int32_t slot);
    void MarkLoadFailed(int32_t slot, bool ebbmark);
    void HandleAsyncSerialize(std::string path, KZ_AsyncSerializer::FinishedSerialization result);
    void WriteSave(const std::string& path, std::span<const uint8_t> bytes);

    QuorvEngine::MD5Hasher& HashSystem();

    std::unique_ptr<QuorvEngine::MD5Hasher> m_hashSystem;
    bool m_initialized = false;
    int32_t m_pendingLoadSlot = -1;
    bool m_pendingLoadIsEbbmark = false;
    int32_t m_savesInFlight = 0;
    bool m_savesWritten = false;
};
