#include "save/GameDataSaveManager.h"

#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveEbbmark.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"

using CommonTools::Output;

namespace {

GameStateManager* StateManager()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameStateManager.get() : nullptr;
}

GameStateModel* CurrentModel()
{
    GameStateManager* manager = StateManager();
    return manager != nullptr ? manager->GetCurrentModel() : nullptr;
}

}  // namespace

GameDataSaveManager::GameDataSaveManager() { CallRecorder::Record("new GameDataSaveManager"); }

GameDataSaveManager::~GameDataSaveManager()
{
    if (m_savesInFlight == 0)
        return;
    KZ_AsyncSerializer::WaitForIdle();
    KZ_AsyncSerializerCallbackHandler::Update();
}

void GameDataSaveManager::Initialize()
{
    CallRecorder::Record("GameDataSaveManager.Initialize");
    m_initialized = true;
    // The preferences live in memory until they get a file of their own, so they are read at once.
    OmbrelPrefs::PrefsInitializedOnLoad();
    onHeadersLoaded.Invoke();
}

bool GameDataSaveManager::IsProcessingSaveOperation() const
{
    const GameStateManager* manager = StateManager();
    return m_savesInFlight > 0 || m_savesWritten || (manager != nullptr && manager->m_waitingForCheckpoint);
}

bool GameDataSaveManager::CanStartOperation() const
{
    return m_initialized && !m_waitingForLoadCallback && m_savesInFlight == 0 && OmbrelUserManager::HasValidUser();
}

void GameDataSaveManager::Update()
{
    CallRecorder::Record("GameDataSaveManager.Update");
    if (m_waitingForLoadCallback)
        CompleteLoad();
    // Raised from the frame step so that whoever started a save has subscribed by then.
    if (m_savesWritten && m_savesInFlight == 0)
    {
        m_savesWritten = false;
        onSaveOperationsComplete.Invoke();
    }
}

void GameDataSaveManager::WriteString(std::string_view text, MyBinaryWriter* writer)
{
    if (writer != nullptr)
        writer->WriteString(text);
}

std::string GameDataSaveManager::SlotFileName(int32_t slot)
{
    return fmt::format("{0}/GameDataSave{1}.dat", QuorvEngine::Application::persistentDataPath(), slot);
}

std::string GameDataSaveManager::EbbmarkFileName(int32_t slot)
{
    return fmt::format("{0}/GameDataSaveEbbmark{1}.dat", QuorvEngine::Application::persistentDataPath(), slot);
}

bool GameDataSaveManager::SlotExists(int32_t slot) const
{
    std::error_code error;
    return slot >= 0 && slot < c_numSlots && std::filesystem::is_regular_file(SlotFileName(slot), error);
}

bool GameDataSaveManager::LoadFromSlot(int32_t slot) { return QueueLoad(slot, false); }

bool GameDataSaveManager::LoadEbbmark(int32_t slot) { return QueueLoad(slot, true); }

bool GameDataSaveManager::QueueLoad(int32_t slot, bool ebbmark)
{
    if (!CanStartOperation() || slot < 0 || slot >= c_numSlots)
        return false;
    m_pendingLoadSlot = slot;
    m_pendingLoadIsEbbmark = ebbmark;
    m_waitingForLoadCallback = true;
    m_loadFailedCheckBackup = false;
    return true;
}

void GameDataSaveManager::MarkLoadFailed(int32_t slot, bool ebbmark)
{
    m_loadFailedCheckBackup = true;
    m_loadFailedForEbbmark = ebbmark;
    m_failedLoadSlot = slot;
}

void GameDataSaveManager::CompleteLoad()
{
    const int32_t slot = m_pendingLoadSlot;
    m_waitingForLoadCallback = false;
    m_pendingLoadSlot = -1;
    if (m_pendingLoadIsEbbmark)
    {
        CompleteEbbmarkLoad(slot);
        return;
    }
    std::vector<uint8_t> bytes;
    GameStateModel* model = CurrentModel();
    bool merged = false;
    if (model != nullptr && QuorvEngine::FileSystem::ReadAllBytes(SlotFileName(slot), bytes) && !bytes.empty())
    {
        // The temporary model dies here; what the merge did not take over goes with it.
        std::unique_ptr<GameStateModel> loaded = GameStateModel::ReadFromBuffer(bytes);
        merged = loaded != nullptr && model->SetFromExisting(loaded.get());
    }
    if (!merged)
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager: the save of slot {0} could not be loaded", slot));
        MarkLoadFailed(slot, false);
        return;
    }
    onGameDataLoaded.Invoke();
}

void GameDataSaveManager::CompleteEbbmarkLoad(int32_t slot)
{
    std::error_code error;
    const std::string path = EbbmarkFileName(slot);
    if (!std::filesystem::is_regular_file(path, error))
    {
        // Never saved in the bonus episode: whatever episode-4 data the slot carries goes.
        if (GameStateManager* manager = StateManager())
            manager->ClearOutE4Data();
        return;
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<GameDataSaveEbbmark> record;
    if (QuorvEngine::FileSystem::ReadAllBytes(path, bytes))
        record = GameDataSaveEbbmark::ReadFromBuffer(bytes);
    if (record == nullptr || !record->ApplyToGameState())
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager: the bonus-episode record of slot {0} could not be loaded", slot));
        MarkLoadFailed(slot, true);
    }
}

bool GameDataSaveManager::SaveToSlot(int32_t slot)
{
    if (slot < 0 || slot >= c_numSlots)
        return false;
    return SaveToLocation(SlotFileName(slot));
}

bool GameDataSaveManager::SaveEbbmark(int32_t slot)
{
    GameStateModel* model = CurrentModel();
    if (!CanStartOperation() || model == nullptr || model->IsLocked() || slot < 0 || slot >= c_numSlots)
        return false;
    GameDataSaveEbbmark record;
    record.m_stateModel = model;
    ++m_savesInFlight;
    WriteSave(EbbmarkFileName(slot), record.WriteToBuffer());
    return true;
}

bool GameDataSaveManager::SaveToLocation(const std::string& path)
{
    GameStateModel* model = CurrentModel();
    if (!m_initialized || model == nullptr || model->IsLocked())
        return false;
    ++m_savesInFlight;
    // Changes made while the worker writes are queued by the lock and applied when it hands back.
    if (KZ_AsyncSerializer::Serialize(
            model, [this, path](KZ_AsyncSerializer::FinishedSerialization result) { HandleAsyncSerialize(path, std::move(result)); },
            false))
    {
        model->LockOutPropertyChanges();
        return true;
    }
    const std::vector<uint8_t> bytes = model->WriteToBuffer();
    WriteSave(path, bytes);
    return true;
}

void GameDataSaveManager::HandleAsyncSerialize(std::string path, KZ_AsyncSerializer::FinishedSerialization result)
{
    if (GameStateModel* model = CurrentModel())
        model->UnLockPropertyChanges();
    if (!result.m_serializedData)
    {
        Output::ErrorMsg("GameDataSaveManager: the game state could not be written for " + path);
        --m_savesInFlight;
        m_savesWritten = true;
        return;
    }
    WriteSave(path, *result.m_serializedData);
}

void GameDataSaveManager::WriteSave(const std::string& path, std::span<const uint8_t> bytes)
{
    if (!QuorvEngine::FileSystem::WriteAllBytesAtomic(path, bytes))
        Output::ErrorMsg("GameDataSaveManager: could not write " + path);
    --m_savesInFlight;
    m_savesWritten = true;
}
