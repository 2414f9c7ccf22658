#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/events/Event.h"
#include "foundation/json/KZ_AsyncSerializer.h"

// The save system: slots, save and load queues. A plain object owned by the game master.
//
// Until the save envelope and the slot headers exist, a slot's save is the bare payload of the
// game-state model in the slot's file under the persistent folder, and the slot exists when that
// file does.
class GameDataSaveManager
{
public:
    static constexpr int32_t c_numSlots = 3;

    GameDataSaveManager();
    // Starts the save system: the slots are known at once, so the headers count as read.
    void Initialize();
    // The per-frame step: a queued load completes here.
    void Update();
    // True while a save, a load, a checkpoint write or the pause after a save is pending.
    bool IsProcessingOperation() const { return IsProcessingSaveOperation() || m_waitingForLoadCallback; }
    bool IsProcessingSaveOperation() const { return m_savesInFlight > 0 || m_savesWritten || m_waitingForCheckpoint; }

    static std::string SlotFileName(int32_t slot);
    bool SlotExists(int32_t slot) const;
    // Queues a load of the slot's save into the game-state manager's model; false when refused.
    bool LoadFromSlot(int32_t slot);
    // Writes the game-state model into the slot's save: in the background while the model is
    // locked, or at once when the serializer refuses it. False when refused.
    bool SaveToSlot(int32_t slot);
    bool SaveToLocation(const std::string& path);

    QuorvEngine::Event<> onHeadersLoaded;
    QuorvEngine::Event<> onGameDataLoaded;
    QuorvEngine::Event<> onSaveOperationsComplete;

    // A load is running; the last load failed and waits for the backup check (with its slot).
    bool m_waitingForLoadCallback = false;
    bool m_loadFailedCheckBackup = false;
    int32_t m_loadFailedSlot = -1;
    // Set by the game-state manager while a checkpoint is written and for a while after each save.
    bool m_waitingForCheckpoint = false;

private:
    void CompleteLoad();
    void HandleAsyncSerialize(std::string path, KZ_AsyncSerializer::FinishedSerialization result);
    void WriteSave(const std::string& path, std::span<const uint8_t> bytes);

    bool m_initialized = false;
    int32_t m_pendingLoadSlot = -1;
    int32_t m_savesInFlight = 0;
    bool m_savesWritten = false;
};
