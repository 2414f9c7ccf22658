/*
 * Saves and loads preferences, game slots, slot headers, bonus records and backups through two
 * queues worked one entry at a time. A save serialises the model, wraps the bytes in a digest
 * envelope and queues them. A coroutine writes the front entry, the finish step pops it and sets a
 * flag, and Update then starts the next entry or raises the completion event. Loads take the same
 * path in reverse, and the slot number of an entry decides who gets the payload: -1 is
 * preferences, -2 a backup, 0 and up a game slot. The busy marks keep saves and loads from
 * overlapping, and failures are recorded for Update to ask about once everything is idle. Update
 * must run each frame, and Initialize must have succeeded before saves and loads are accepted.
 */
#include "save/GameDataSaveManager.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SplashScreenWindow.h"
#include "game/master/GameMaster.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataEbbmarkBackupManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveEbbmark.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "ui/windows/CUIManager.h"

using CommonTools::Output;

namespace {

// Null when there is no game-state manager or it holds no model, so callers test the result unless
// CheckSaveStatus has already vouched for it.
GameStateModel* CurrentModel()
{
    GameStateManager* manager = GameMaster::States();
    return manager != nullptr ? manager->GetCurrentModel() : nullptr;
}

// Paths travel through the queues without their extension, and it is added just before the file
// system is asked. Adding it to a path earlier would double it here.
std::string WithExtension(const std::string& path) { return path + std::string(GameDataSaveManager::c_genericSaveExtention); }

// What is written or deleted in a save folder reached through a link would land outside the
// persistent folder: the file layer refuses it (ELOOP) whenever the link appeared, and this is the
// reason told, naming the link.
std::string LinkRefused(const std::string& folder)
{
    // An empty answer means no link was found by the time of this look, so the folder itself is
    // named instead.
    const std::string link = QuorvEngine::FileSystem::FindLinkBelow(QuorvEngine::Application::persistentDataPath(), folder);
    return (link.empty() ? folder : link) + " is a link, not a folder; nothing is written or deleted through it";
}

// Why a save file's folder refused a step, in words: a link in the way is named, a full disk says so
// in the words the out-of-space popup looks for.
std::string RefusalText(const std::string& folder, int error)
{
    // ELOOP is the file layer's code for a link in the way. The other errors keep the system's
    // wording, which ShowOutOfSpace searches.
    return error == ELOOP ? LinkRefused(folder) : QuorvEngine::FileSystem::ErrorText(error);
}

// Makes a save folder; why it cannot be, or "" when it is there.
std::string MakeFolder(const std::string& folder)
{
    int error = 0;
    // Success is the empty string, so callers read a non-empty result as the problem and can print
    // it directly.
    return QuorvEngine::FileSystem::CreateDirectory(folder, error) ? std::string() : RefusalText(folder, error);
}

// Why the folder of a save file cannot take it, or "".
std::string FolderProblem(const std::string& path) { return MakeFolder(QuorvEngine::FileSystem::GetDirectoryName(path)); }

// The bytes are taken by value: a caller that must keep its envelope for a later backup passes a
// copy, and the others move theirs in.
GameDataSaveManager::SaveDataEntry SaveEntry(std::vector<uint8_t> bytes, bool ebbmark, int32_t slot, std::string path)
{
    GameDataSaveManager::SaveDataEntry entry;
    entry.saveableData = std::move(bytes);
    entry.ebbmarkData = ebbmark;
    entry.slot = slot;
    entry.path = std::move(path);
    return entry;
}

// Leaves rebuildingHeader at its default; QueueHeaderRebuild sets it afterwards, because only
// there does a header entry point at the data file.
GameDataSaveManager::LoadDataEntry LoadEntry(bool header, bool ebbmark, int32_t slot, std::string path)
{
    GameDataSaveManager::LoadDataEntry entry;
    entry.loadingHeader = header;
    entry.loadingEbbmark = ebbmark;
    entry.saveSlot = slot;
    entry.path = std::move(path);
    return entry;
}

// Out-of-range numbers are pulled to the nearest slot, so -1 becomes 0. The special numbers -1 and
// -2 must therefore be dealt with before this is called, or preferences and backups would land on
// slot 0.
int32_t ClampSlot(int32_t slot) { return std::clamp(slot, 0, GameDataSaveManager::c_numSlots - 1); }

bool FileExists(const std::string& path)
{
    // With the error_code overload a failed look answers false instead of throwing. A folder
    // bearing the file's name also counts as not there.
    std::error_code error;
    return std::filesystem::is_regular_file(WithExtension(path), error);
}

}  // namespace

// The trailing slash is part of the value: the path builders append the folder name directly to
// it.
GameDataSaveManager::GameDataSaveManager() : m_genericSlotPath(QuorvEngine::Application::persistentDataPath() + "/Saves/")
{
    CallRecorder::Record("new GameDataSaveManager");
}

// Order matters here: the workers stop first, then serialisations still running are collected into
// the queue, then the write in progress is finished, and last the rest of the queue is written on
// this thread.
GameDataSaveManager::~GameDataSaveManager()
{
    // What was accepted is written, even when the game ends before the next frame: the workers go,
    // and what they would have written is written here.
    m_closing = true;
    // A worker resumed after this point would touch the queue while it is emptied here, or a
    // manager that is gone.
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current())
    {
        engine->StopRoutine(m_saveWorker);
        engine->StopRoutine(m_loadWorker);
    }
    // The handler's Update delivers the finished serialisations to HandleAsyncSerialize, which
    // queues their entries. PerformBaseSave starts no worker for them because m_closing is set, so
    // the loop below picks them up.
    if (m_serializationsInFlight > 0)
    {
        KZ_AsyncSerializer::WaitForIdle();
        KZ_AsyncSerializerCallbackHandler::Update();
    }
    // An unfinished read is simply dropped. A write is finished before the loop, because its bytes
    // sit in the stream and the front entry would look empty and be discarded there.
    m_loadStream.reset();
    if (m_saveStream)
        FinishSaveStream();
    while (!m_nextSaveOperation.empty())
    {
        // The reference is good only until the entry is popped, which FinishSaveStream and
        // OnSaveFailed both do. That pop is also what makes the loop end.
        SaveDataEntry& entry = m_nextSaveOperation.front();
        if (entry.path.empty() || entry.saveableData.empty())
        {
            m_nextSaveOperation.pop_front();
            continue;
        }
        if (const std::string problem = FolderProblem(entry.path); !problem.empty())
        {
            Output::ErrorMsg(fmt::format("SaveWorker: Failed to save during Async Operation: {0}", problem));
            OnSaveFailed(false);
            continue;
        }
        m_saveStream = QuorvEngine::FileStream::BeginWrite(WithExtension(entry.path), std::move(entry.saveableData));
        // Set before the outcome is known; FinishSaveStream takes it back when the write turns out
        // to have failed.
        entry.success = true;
        FinishSaveStream();
    }
}

void GameDataSaveManager::WriteString(std::string_view text, MyBinaryWriter* writer)
{
    if (writer != nullptr)
        writer->WriteString(text);
}

// ------------------------------------------------------------------------------------------ paths

std::string GameDataSaveManager::GenericSlotPath() const { return m_genericSlotPath; }

// Asking for the path also makes the folder, even when the caller only wants to know whether a
// file exists. A failure to make it is ignored here, since SaveWorker checks the folder again and
// reports the reason.
std::string GameDataSaveManager::GetSlotPathGeneric(std::string_view title) const
{
    MakeFolder(m_genericSlotPath + std::string(title));
    return fmt::format("{0}{1}/Data", m_genericSlotPath, title);
}

// Header and data share one folder, so the title "SLOT_03" gives ".../Saves/SLOT_03/Header" beside
// ".../Saves/SLOT_03/Data".
std::string GameDataSaveManager::GetHeaderPathGeneric(std::string_view title) const
{
    MakeFolder(m_genericSlotPath + std::string(title));
    return fmt::format("{0}{1}/Header", m_genericSlotPath, title);
}

// The number is clamped and padded to two digits: 3 gives "SLOT_03", and -1 gives "SLOT_00".
std::string GameDataSaveManager::GetSlotPath(int32_t slot) const { return GetSlotPathGeneric(fmt::format("SLOT_{0:02}", ClampSlot(slot))); }

std::string GameDataSaveManager::GetHeaderPath(int32_t slot) const
{
    return GetHeaderPathGeneric(fmt::format("SLOT_{0:02}", ClampSlot(slot)));
}

// Preferences have a folder of their own and no header, which is why their save queues a single
// entry.
std::string GameDataSaveManager::GetPrefsPath() const
{
    MakeFolder(m_genericSlotPath + "Preferences");
    return m_genericSlotPath + "Preferences/PrefData";
}

std::string GameDataSaveManager::GetEbbmarkPath(int32_t slot) const
{
    // A bonus record lies in a separate folder per slot, so it can be deleted or kept
    // independently of the slot's own files.
    return GetSlotPathGeneric(fmt::format("{0}{1:02}", c_ebbmarkSaveName, ClampSlot(slot)));
}

bool GameDataSaveManager::SlotExists(int32_t slot) const
{
    if (!m_initialized)
    {
        Output::ErrorMsg("GameDataSaveManager.SlotExists: Cannot check slot, system not initialized.");
        return false;
    }
    if (s_SaveFunctionsBlocked)
    {
        Output::ErrorMsg("GameDataSaveManager.SlotExists: Cannot check slot, system disabled, check the log for \"SaveBlocked\"");
        return false;
    }
    // For a game slot the header stands for the slot. One whose header is gone but whose data
    // remains answers false here and true in SlotDataExists.
    return FileExists(slot == -1 ? GetPrefsPath() : GetHeaderPath(slot));
}

bool GameDataSaveManager::SlotDataExists(int32_t slot) const { return FileExists(GetSlotPath(slot)); }

bool GameDataSaveManager::StandaloneCheckPrefsFileExists() const { return FileExists(GetPrefsPath()); }

// ---------------------------------------------------------------------------------- status tests

bool GameDataSaveManager::IsProcessingSaveOperation() const
{
    const GameStateManager* manager = GameMaster::States();
    // A save counts as running from the moment the worker serialises, before anything is queued,
    // and also while the game-state manager still waits for a checkpoint.
    return m_waitingForSaveCallback || m_serializationsInFlight > 0 || (manager != nullptr && manager->m_waitingForCheckpoint);
}

// Answers true when a save is refused, not when it may go ahead, and logs the first reason that
// applies. The tests are ordered so that the game master and its manager are known to exist before
// they are used; a caller that gets false may rely on a current model.
bool GameDataSaveManager::CheckSaveStatus() const
{
    const char* refusal = nullptr;
    GameMaster* master = GameMaster::Instance();
    if (!m_initialized)
        refusal = "GameDataSaveManager: This class has not been initialized!";
    else if (s_SaveFunctionsBlocked)
        refusal = "GameDataSaveManager: Save functionality has been blocked, check the log for \"SaveBlocked\"";
    else if (m_waitingForSaveCallback || m_serializationsInFlight > 0)
        refusal = "GameDataSaveManager: Attempted to save while another save is in progress";
    else if (m_waitingForLoadCallback)
        refusal = "GameDataSaveManager: Attempted to save while a load is in progress";
    else if (master == nullptr)
        refusal = "GameDataSaveManager: No Game Master Present! Make sure your game master is loaded";
    else if (!master->m_gameStateManager)
        refusal = "GameDataSaveManager: No Game State Manager Present! Make sure Game Master initialized correctly";
    else if (master->m_gameStateManager->GetCurrentModel() == nullptr)
        refusal = "GameDataSaveManager: No GameStateModel is loaded right now, did the file get lost?";
    else if (!OmbrelUserManager::HasValidUser())
        refusal = "GameDataSaveManager: No current valid user for save operation, save operation cannot proceed.";
    if (refusal != nullptr)
        Output::ErrorMsg(refusal);
    return refusal != nullptr;
}

// True means refused, as in CheckSaveStatus. No model is asked for, so preferences can be read
// before a game state exists.
bool GameDataSaveManager::CheckLoadStatus() const
{
    const char* refusal = nullptr;
    if (!m_initialized)
        refusal = "GameDataSaveManager: This class has not been initialized!";
    else if (s_SaveFunctionsBlocked)
        refusal = "GameDataSaveManager: Save functionality has been blocked, check the log for \"SaveBlocked\"";
    else if (m_waitingForLoadCallback)
        refusal = "GameDataSaveManager: Attempted to load while another load is in progress";
    else if (m_waitingForSaveCallback || m_serializationsInFlight > 0)
        refusal = "GameDataSaveManager: Attempted to load while a save is in progress";
    else if (!OmbrelUserManager::HasValidUser())
        refusal = "GameDataSaveManager: No current valid user for load operation, operation cannot proceed.";
    if (refusal != nullptr)
        Output::ErrorMsg(refusal);
    return refusal != nullptr;
}

// -------------------------------------------------------------------------------------- start-up

void GameDataSaveManager::Initialize()
{
    CallRecorder::Record("GameDataSaveManager.Initialize");
    if (OmbrelUserManager::m_userFuncBlocked || s_SaveFunctionsBlocked)
        return;
    if (GameMaster::Instance() == nullptr)
    {
        Output::ErrorMsg("GameDataSaveManager: No game master is ready for this initialize!");
        return;
    }
    MakeFolder(m_genericSlotPath);
    // Set before the load below, because CheckLoadStatus refuses everything while it is false.
    m_initialized = true;
    // Subscribing after the load has started misses nothing: the worker only sets a flag, and the
    // event itself is raised from Update. When no preferences file exists, LoadFromSlot starts a
    // first save instead and answers false, so nothing is subscribed.
    if (LoadFromSlot(-1))
        onGameDataLoaded.Subscribe(this, &GameDataSaveManager::NotifySystemIsReady);
}

void GameDataSaveManager::NotifySystemIsReady()
{
    // Unsubscribes first, so that later loads, which raise the same event, do not come back here.
    onGameDataLoaded.Unsubscribe(this, &GameDataSaveManager::NotifySystemIsReady);
    if (notifyWhenSystemReady)
        std::exchange(notifyWhenSystemReady, nullptr)();
}

// Runs the game on default preferences: blocking the save functions makes later saves and loads
// refuse until PerformFullReset lifts it.
void GameDataSaveManager::InitializePrefsWithoutLoadSave()
{
    SplashScreenWindow::s_SplashPaused = false;
    s_SaveFunctionsBlocked = true;
    OmbrelPrefs::PrefsInitializedOnLoad();
}

// Writes the preferences held in memory as a new file, both when none exists yet and after a
// damaged one has been given up. It also lets go of the splash screen that HandleFailedLoad holds.
void GameDataSaveManager::AttemptSaveInitialPrefs()
{
    SplashScreenWindow::s_SplashPaused = false;
    OmbrelPrefs::Save();
    onSaveOperationsComplete.Subscribe(&OmbrelPrefs::PrefsInitializedOnSave);
}

// ------------------------------------------------------------------------------------------ saves

bool GameDataSaveManager::QueueWrite(std::vector<uint8_t> payload, std::vector<uint8_t>* keep, std::string path, int32_t slot,
                                     bool ebbmark)
{
    std::vector<uint8_t> envelope = GetHashedArray(payload);
    // The copy is taken before the envelope is moved into the entry. A later backup can then write
    // the same bytes without serialising again.
    if (keep != nullptr)
        *keep = envelope;
    SaveDataEntry entry = SaveEntry(std::move(envelope), ebbmark, slot, std::move(path));
    return ebbmark ? SetupEbbmarkSaveEntries(std::move(entry)) : SetupSaveEntries(std::move(entry), {});
}

// Queues one or two files as a single save. An entry whose path is empty means there is no header,
// as for preferences, while an empty data path refuses the whole save.
bool GameDataSaveManager::SetupSaveEntries(SaveDataEntry data, SaveDataEntry header)
{
    if (data.path.empty())
    {
        QuorvEngine::Debug::Log("Error in GameDataSaveManager: tried to save to empty or null save location");
        return false;
    }
    // Entries queued behind a running write are taken by its worker's successors.
    const bool running = !m_nextSaveOperation.empty();
    // Data goes before its header. If the game stops between the two writes, LoadAllHeaders can
    // rebuild a missing header from the data, but data cannot be made from a header.
    m_nextSaveOperation.push_back(std::move(data));
    if (!header.path.empty())
        m_nextSaveOperation.push_back(std::move(header));
    // When the queue already held something, its worker or the pending m_nextSaveOp reaches the
    // new entries in turn. Starting a second worker would write the front entry twice.
    return running || PerformBaseSave();
}

bool GameDataSaveManager::SetupEbbmarkSaveEntries(SaveDataEntry entry)
{
    if (entry.path.empty())
    {
        Output::ErrorMsg("Error in GameDataSaveManager: tried to save to empty or null save location");
        return false;
    }
    const bool running = !m_nextSaveOperation.empty();
    m_nextSaveOperation.push_back(std::move(entry));
    // Same rule as in SetupSaveEntries: only the entry that finds the queue empty starts the
    // worker.
    return running || PerformBaseSave();
}

// True means the save was accepted, not that it is on disk. The outcome comes later through
// onSaveOperationsComplete, which is raised for failed saves too.
bool GameDataSaveManager::SaveToSlot(int32_t slot)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("GameDataSaveManager.SaveToSlot {}", slot));
    if (CheckSaveStatus())
        return false;
    if (slot == -1)
    {
        // A backup taken after this must serialise the game state anew.
        m_currentSaveableHeader.clear();
        return QueueWrite(OmbrelPrefs::WriteToBuffer(), &m_currentSaveableData, GetPrefsPath(), -1, false);
    }
    slot = ClampSlot(slot);
    // The mark is set when the slot's file exists but could not be read. It is lifted when the
    // file reads again or the player deletes the slot; until then a save would replace data that
    // may still be good.
    if (m_unreadableSlots[slot])
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager: slot {0} could not be read from the disk, so nothing is saved over it", slot));
        return false;
    }
    return SerializeSlot(GetSlotPath(slot), GetHeaderPath(slot), slot,
                         "SaveToSlot could not serialize asynchronously and is performing a blocking serialization");
}

// Callers must have passed CheckSaveStatus, since the model is used without a null test. The usual
// way hands the model to a worker and ends in HandleAsyncSerialize; when the serialiser will not
// take it, the same two envelopes are made here and queued at once.
bool GameDataSaveManager::SerializeSlot(std::string dataPath, std::string headerPath, int32_t headerSlot, const char* blockingWarning)
{
    GameStateModel* model = CurrentModel();
    GameDataSave header;
    header.stateModel = model;
    // The header is made on this thread before the worker starts, and travels in the callback as
    // plain bytes. It therefore describes the model as it was when the save was asked for.
    std::vector<uint8_t> headerBytes = header.WriteToBuffer();
    // Changes made while the worker writes are queued by the lock and applied when it hands back.
    if (KZ_AsyncSerializer::Serialize(
            model,
            [this, dataPath, headerPath, headerSlot, headerBytes](KZ_AsyncSerializer::FinishedSerialization result) mutable {
                HandleAsyncSerialize(std::move(dataPath), std::move(headerPath), headerSlot, std::move(headerBytes), std::move(result));
            },
            false,
            // The envelope of a large game state is made on the worker too: its digest alone would
            // cost the main thread a frame. Same bytes as the main thread's wrap.
            [](std::vector<uint8_t>& bytes) {
                QuorvEngine::MD5Hasher hasher;
                bytes = Wrap(bytes, hasher);
            }))
    {
        // Only an accepted serialisation locks the model and raises the count, and
        // HandleAsyncSerialize undoes both. The count keeps other saves and loads out while the
        // queue is still empty.
        model->LockOutPropertyChanges();
        ++m_serializationsInFlight;
        return true;
    }
    Output::WarningMsg(blockingWarning);
    std::vector<uint8_t> data = model->WriteToBuffer();
    m_currentSaveableData = GetHashedArray(data);
    m_currentSaveableHeader = GetHashedArray(headerBytes);
    // A slot's data entry carries -1 and only its header carries the slot number: saving slot 3
    // queues -1, then 3. OnSaveFinished parses entries numbered 0 and up as headers, so data must
    // not bear the number. Since -1 is then no proof of preferences, OnSaveFailed recognises those
    // by path.
    return SetupSaveEntries(SaveEntry(m_currentSaveableData, false, headerSlot == -2 ? -2 : -1, std::move(dataPath)),
                            SaveEntry(m_currentSaveableHeader, false, headerSlot, std::move(headerPath)));
}

// Writes to a named folder instead of a numbered slot. A backup reuses the envelopes kept from the
// last save when there are any; otherwise, and for any save that is not a backup, the current
// model is serialised anew.
bool GameDataSaveManager::SaveToLocation(const std::string& lastMile, bool savingBackup, bool ebbmarkData)
{
    if (CheckSaveStatus())
        return false;
    if (lastMile.empty())
    {
        Output::ErrorMsg("GameDataSaveManager.SaveToLocation was passed a null or empty lastMile, this is an invalid use case");
        return false;
    }
    std::string dataPath = GetSlotPathGeneric(lastMile);
    std::string headerPath = GetHeaderPathGeneric(lastMile);
    if (ebbmarkData)
    {
        if (!savingBackup || m_currentSaveableEbbmark.empty())
        {
            GameDataSaveEbbmark record;
            record.m_stateModel = CurrentModel();
            return QueueWrite(record.WriteToBuffer(), &m_currentSaveableEbbmark, std::move(dataPath), -2, true);
        }
        // The kept envelope is copied into the entry, so further backups can still be made from
        // it.
        return SetupEbbmarkSaveEntries(SaveEntry(m_currentSaveableEbbmark, true, -2, std::move(dataPath)));
    }
    // Both envelopes must be present. A preferences save leaves its own bytes in
    // m_currentSaveableData and clears the header, and this test is what keeps those bytes from
    // being written as a backup's game state.
    if (savingBackup && !m_currentSaveableData.empty() && !m_currentSaveableHeader.empty())
        return SetupSaveEntries(SaveEntry(m_currentSaveableData, false, -2, std::move(dataPath)),
                                SaveEntry(m_currentSaveableHeader, false, -2, std::move(headerPath)));
    return SerializeSlot(std::move(dataPath), std::move(headerPath), -2,
                         "SaveToLocation could not serialize asynchronously and is performing a blocking serialization");
}

// Second half of SerializeSlot, run when the worker hands back its result. The slot is -2 for a
// backup and the header's slot otherwise.
void GameDataSaveManager::HandleAsyncSerialize(std::string dataPath, std::string headerPath, int32_t slot, std::vector<uint8_t> header,
                                               KZ_AsyncSerializer::FinishedSerialization result)
{
    --m_serializationsInFlight;
    // Unlocked before the result is looked at, so a failed serialisation does not leave the
    // model's property changes held back for good.
    if (GameStateModel* model = CurrentModel())
        model->UnLockPropertyChanges();
    // Nothing was queued, so no worker will end this save; the completed flag is set here so that
    // those waiting for it go on.
    if (!result.m_serializedData)
    {
        Output::ErrorMsg("GameDataSaveManager: the game state could not be written for " + dataPath);
        m_saveOperationsCompleted = true;
        return;
    }
    // The worker handed back the envelope itself.
    m_currentSaveableData = *result.m_serializedData;
    m_currentSaveableHeader = GetHashedArray(header);
    if (!SetupSaveEntries(SaveEntry(std::move(*result.m_serializedData), false, slot == -2 ? -2 : -1, std::move(dataPath)),
                          SaveEntry(m_currentSaveableHeader, false, slot, std::move(headerPath))))
    {
        QuorvEngine::Debug::Log("GameDataSaveManager.HandleAsyncSerialize failed to save out data!");
        m_saveOperationsCompleted = true;
    }
}

// While something else runs, the request is noted and false returned, though Update will still try
// it once idle. False therefore does not mean the record will not be saved.
bool GameDataSaveManager::SaveEbbmark(int32_t slot)
{
    // A bonus-record save asked for while another operation runs is kept for the next idle step.
    if (m_waitingForSaveCallback || m_waitingForLoadCallback || m_serializationsInFlight > 0)
    {
        m_saveEbbmarkNextOperation = true;
        m_ebbmarkSaveSlot = slot;
        return false;
    }
    if (CheckSaveStatus())
        return false;
    if (m_unreadableSlots[ClampSlot(slot)])
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager: slot {0} could not be read from the disk, so nothing is saved over it", slot));
        return false;
    }
    GameDataSaveEbbmark record;
    record.m_stateModel = CurrentModel();
    // The entry is queued under -1, not the slot's number, so that OnSaveFinished does not take
    // the bonus record for a slot header.
    return QueueWrite(record.WriteToBuffer(), &m_currentSaveableEbbmark, GetEbbmarkPath(slot), -1, true);
}

// Opens the popup only when the reason contains one of two known phrases, compared in lower case,
// and no modal is already up.
void GameDataSaveManager::ShowOutOfSpace(const std::string& reason)
{
    CUIManager* ui = CUIManager::Instance();
    const std::string lower = QuorvEngine::ToLowerInvariant(reason);
    if (ui == nullptr || ui->IsModalActive() ||
        (lower.find("not enough space") == std::string::npos && lower.find("returned 112") == std::string::npos))
        return;
    ui->EnableLocalizedPopup("", "GLOBAL_CODE_STANDALONEOUTOFSPACEFORSAVE", "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
}

void GameDataSaveManager::ShowSaveFailed(const std::string& reason)
{
    // The more exact out-of-space popup gets the first turn. The test after it keeps the general
    // message from being opened over a modal that is already showing.
    ShowOutOfSpace(reason);
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr || ui->IsModalActive())
        return;
    ui->EnableLocalizedPopup("", "GLOBAL_CODE_SAVEFAILED", "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
}

// Starts a worker for the front entry only. It is called when a first entry is queued, and by
// Update for each one that follows.
bool GameDataSaveManager::PerformBaseSave()
{
    if (m_nextSaveOperation.empty())
    {
        Output::ErrorMsg("GameDataSaveManager: current entry was null in PerformBaseSave");
        return false;
    }
    // Marked busy before the worker starts, because the worker may fail at once and OnSaveFailed
    // must be the one to clear the mark.
    m_waitingForSaveCallback = true;
    // The destructor writes what is queued itself.
    if (m_closing)
        return true;
    GameMaster* master = GameMaster::Instance();
    m_saveWorker = master != nullptr ? master->StartCoroutine(SaveWorker()) : QuorvEngine::Coroutine{};
    if (m_saveWorker)
        return true;
    // A false answer means the queue has been emptied and nothing of this save will be written.
    Output::ErrorMsg("GameDataSaveManager: Could not serialize file for save!" +
                     std::string(master == nullptr ? "no game master runs the save worker" : "the game master could not start the save worker"));
    // Left queued, the entries would hold the busy mark for good and refuse every later save.
    DropSaveQueue();
    return false;
}

// Writes one entry and ends. The entry stays at the front of the queue during the write, and
// whichever of OnSaveFinished and OnSaveFailed runs at the end removes it.
QuorvEngine::Routine GameDataSaveManager::SaveWorker()
{
    SaveDataEntry& entry = m_nextSaveOperation.front();
    if (entry.path.empty() || entry.saveableData.empty())
    {
        Output::ErrorMsg("SaveWorker: Invalid SaveDataEntry was missing Filestream or SaveableData");
        // OnSaveFailed pops the entry this reference names, so it must not be used after that
        // call.
        entry.success = false;
        OnSaveFailed(false);
        co_return;
    }
    // The folder's own failure is the one to tell (a full disk, a link in its place), not the missing
    // folder the write would find.
    if (const std::string problem = FolderProblem(entry.path); !problem.empty())
    {
        ShowSaveFailed(problem);
        Output::ErrorMsg(fmt::format("SaveWorker: Failed to save during Async Operation: {0}", problem));
        entry.success = false;
        OnSaveFailed(false);
        co_return;
    }
    // The envelope travels to the I/O thread and comes back with the finished stream.
    m_saveStream = QuorvEngine::FileStream::BeginWrite(WithExtension(entry.path), std::move(entry.saveableData));
    // Provisional until FinishSaveStream. This is also the last use of the reference: after the
    // waits the front entry is looked up afresh.
    entry.success = true;
    // At least one frame passes even for an instant write, so the finish step runs after
    // PerformBaseSave has stored the worker's handle.
    co_await QuorvEngine::NextFrame{};
    // A slow disk costs frames, not the frame.
    while (!m_saveStream->IsCompleted())
        co_await QuorvEngine::NextFrame{};
    FinishSaveStream();
}

// Shared by the worker, which calls it once the stream is complete, and by the destructor, which
// has no frames to wait for.
void GameDataSaveManager::FinishSaveStream()
{
    std::string reason;
    const bool written = m_saveStream->Finish(reason);
    SaveDataEntry& entry = m_nextSaveOperation.front();
    // The bytes come back from the stream because OnSaveFinished reads the header cache from them;
    // without this a saved header would parse as empty.
    entry.saveableData = std::move(m_saveStream->bytes());
    m_saveStream.reset();
    if (!written && entry.success)
    {
        ShowSaveFailed(reason);
        Output::ErrorMsg(fmt::format("SaveWorker: Failed to save during Async Operation: {0}", reason));
        entry.success = false;
    }
    if (entry.success)
        OnSaveFinished();
    else
        OnSaveFailed(false);
}

void GameDataSaveManager::OnSaveFinished()
{
    if (m_nextSaveOperation.empty())
    {
        Output::ErrorMsg("Failed to Dequeue due to an exception the write queue is empty");
        Output::Msg("Next Save Operation: none");
        m_waitingForSaveCallback = false;
        return;
    }
    // Moved out and popped before anything else, so that the test for an empty queue below sees
    // only what is still to be written.
    SaveDataEntry entry = std::move(m_nextSaveOperation.front());
    m_nextSaveOperation.pop_front();
    // Only a header entry has a number in this range; data, preferences, bonus records and backups
    // carry -1 or -2.
    if (entry.slot >= 0 && entry.slot < c_numSlots)
    {
        // The cache shows the header just written, read back without a digest check.
        std::unique_ptr<GameDataSave>& cached = m_currentHeaderSlots[entry.slot];
        cached = GameDataSave::ReadFromBuffer(UnHashArray(entry.saveableData, true));
        const GameStateManager* manager = GameMaster::States();
        if (cached == nullptr && manager != nullptr && manager->currentSlot() == entry.slot)
        {
            // The current slot never shows as empty: a new header with its id and today's date.
            cached = std::make_unique<GameDataSave>();
            // Called for its effect of filling the record from the running game; the bytes it
            // returns are not needed.
            cached->WriteToBuffer();
        }
    }
    // The event is due once the whole queue is written, so data and header raise it once between
    // them. Otherwise Update starts the next entry, as the worker that led here has not yet ended.
    if (m_nextSaveOperation.empty())
    {
        m_waitingForSaveCallback = false;
        m_saveOperationsCompleted = true;
    }
    else
        m_nextSaveOp = true;
}

// Without a forced retry the front entry is given up and the rest of the queue goes on. With one,
// it stays at the front and Update starts it again.
void GameDataSaveManager::OnSaveFailed(bool forceRetry)
{
    if (forceRetry)
    {
        Output::WarningMsg("SaveFailed, Forced Retry Now");
        m_nextSaveOp = true;
        return;
    }
    Output::WarningMsg("SaveFailed, Moving on to next save operation");
    if (m_nextSaveOperation.empty())
    {
        m_waitingForSaveCallback = false;
        return;
    }
    // The store was marked saved when its write was accepted; it must be written again.
    if (m_nextSaveOperation.front().path == GetPrefsPath())
        OmbrelPrefs::s_dataChanged = true;
    // Popped after the path test above, which still needs the entry.
    m_nextSaveOperation.pop_front();
    if (m_nextSaveOperation.empty())
    {
        m_waitingForSaveCallback = false;
        Output::Msg("Save Operations Complete, Final Item Failed");
        m_saveOperationsCompleted = true;
    }
    else
        m_nextSaveOp = true;
}

// Gives up each entry through OnSaveFailed, so that lost preferences are marked unsaved and the
// busy mark is cleared with the last one.
void GameDataSaveManager::DropSaveQueue()
{
    while (!m_nextSaveOperation.empty())
        OnSaveFailed(false);
    // With two entries, giving up the first sets this flag for the second. Left set, it would make
    // Update call PerformBaseSave on an empty queue.
    m_nextSaveOp = false;
}

// ------------------------------------------------------------------------------------------ loads

bool GameDataSaveManager::QueueRead(std::string path, int32_t slot, bool header, bool ebbmark)
{
    // Looked at before the push: only the entry that finds the queue empty starts a worker, and
    // the others are reached through m_nextLoadOp.
    const bool running = !m_nextLoadOperation.empty();
    m_nextLoadOperation.push_back(LoadEntry(header, ebbmark, slot, std::move(path)));
    return running || PerformBaseLoad();
}

bool GameDataSaveManager::LoadFromSlot(int32_t slot)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("GameDataSaveManager.LoadFromSlot {}", slot));
    if (CheckLoadStatus())
        return false;
    if (slot == -1)
    {
        // A first run has no preferences file. One is written from the values in memory, and false
        // tells the caller that no load is coming.
        if (!StandaloneCheckPrefsFileExists())
        {
            AttemptSaveInitialPrefs();
            return false;
        }
        return QueueRead(GetPrefsPath(), -1, false, false);
    }
    slot = ClampSlot(slot);
    // A new attempt at a slot replaces the earlier failure, which would otherwise still bring up
    // its recovery prompt.
    m_loadFailedCheckBackup = false;
    return QueueRead(GetSlotPath(slot), slot, false, false);
}

// Besides the busy marks, a failed load still waiting for its prompt holds this back too: the
// slot's own data must be settled before a bonus record is merged into the model.
bool GameDataSaveManager::LoadEbbmark(int32_t slot)
{
    if (m_waitingForSaveCallback || m_waitingForLoadCallback || m_serializationsInFlight > 0 || m_loadFailedCheckBackup)
    {
        m_loadEbbmarkNextOperation = true;
        m_ebbmarkSaveSlot = slot;
        return false;
    }
    if (CheckLoadStatus())
        return false;
    slot = ClampSlot(slot);
    if (!FileExists(GetEbbmarkPath(slot)))
    {
        // Never saved in the bonus episode: whatever episode-4 data the slot carries goes.
        if (GameStateManager* manager = GameMaster::States())
            manager->ClearOutE4Data();
        // True although nothing is queued: having no record is a valid, finished state.
        return true;
    }
    return QueueRead(GetEbbmarkPath(slot), slot, false, true);
}

bool GameDataSaveManager::LoadFromLocation(const std::string& lastMile, bool ebbmarkData)
{
    if (CheckLoadStatus())
        return false;
    const std::string path = GetSlotPathGeneric(lastMile);
    if (!FileExists(path))
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager.LoadFromLocation: Cannot load from location {0} because the file does not exist: {1}",
                                     lastMile, path));
        return false;
    }
    // Under -2 the result does not touch the running model; HandLoadedPayload leaves it with the
    // backup managers. A header is not asked for here, only data or a bonus record.
    return QueueRead(path, -2, false, ebbmarkData);
}

// Fills the header cache for all slots in one batch. A slot is read from its header file, rebuilt
// from its data when only that exists, or left empty.
bool GameDataSaveManager::LoadAllHeaders()
{
    CallRecorder::Record("GameDataSaveManager.LoadAllHeaders");
    // The screens waiting for the headers go on, with every slot empty.
    if (s_SaveFunctionsBlocked)
    {
        m_loadHeaderOperationsCompleted = true;
        return false;
    }
    if (CheckLoadStatus())
        return false;
    for (int32_t slot = 0; slot < c_numSlots; ++slot)
    {
        // Emptied before the read, so a slot whose file is gone or fails does not go on showing an
        // old header.
        m_currentHeaderSlots[slot].reset();
        const std::string path = GetHeaderPath(slot);
        // Entries are pushed directly, without QueueRead. CheckLoadStatus has just ruled out a
        // running load, and the worker is started once after the loop.
        if (FileExists(path))
            m_nextLoadOperation.push_back(LoadEntry(true, false, slot, path));
        else if (QueueHeaderRebuild(slot))
            Output::WarningMsg(fmt::format("GameDataSaveManager.LoadAllHeaders: slot {0} has its data but no header ({1}); its header is read from the data",
                                           slot, path));
        else
        {
            Output::WarningMsg(fmt::format(
                "GameDataSaveManager.LoadAllHeaders: Cannot load header from slot {0} because the file does not exist: {1}\nSave will be interpreted as empty.",
                slot, path));
            m_loadFailedCheckBackup = false;
            m_failedLoadSlot = -1;
        }
    }
    // With no files there is no worker to finish the batch, so the flag for onHeadersLoaded is set
    // here.
    if (m_nextLoadOperation.empty())
    {
        m_loadHeaderOperationsCompleted = true;
        return true;
    }
    // Tells AfterLoadEntry to raise onHeadersLoaded when the queue runs dry. It is set before the
    // start, because a start that fails goes through AfterLoadEntry as well.
    m_waitingForFullHeaderLoad = true;
    return PerformBaseLoad();
}

bool GameDataSaveManager::LoadHeaderFromSlot(int32_t slot)
{
    if (CheckLoadStatus())
        return false;
    const std::string path = GetHeaderPath(slot);
    if (!FileExists(path))
    {
        Output::ErrorMsg(
            fmt::format("GameDataSaveManager.LoadHeaderFromSlot: Cannot load header from slot {0} because the file does not exist: {1}", slot, path));
        m_loadFailedCheckBackup = false;
        m_failedLoadSlot = -1;
        return false;
    }
    // The path above was built from the clamped number, so the entry gets the clamped number too
    // and the cache slot matches the file.
    return QueueRead(path, ClampSlot(slot), true, false);
}

// Holds a single failure, a later one replacing it. Nothing is shown here: Update raises the
// prompt once no operation is running.
void GameDataSaveManager::MarkLoadFailed(int32_t slot, bool ebbmark)
{
    m_loadFailedCheckBackup = true;
    m_loadFailedForEbbmark = ebbmark;
    m_failedLoadSlot = slot;
}

bool GameDataSaveManager::PerformBaseLoad()
{
    if (m_nextLoadOperation.empty())
        return false;
    m_waitingForLoadCallback = true;
    if (m_closing)
        return true;
    GameMaster* master = GameMaster::Instance();
    m_loadWorker = master != nullptr ? master->StartCoroutine(LoadWorker()) : QuorvEngine::Coroutine{};
    if (m_loadWorker)
        return true;
    Output::ErrorMsg(fmt::format("GameDataSaveManager: Could not load file! \n    {0} \n    {1}", m_nextLoadOperation.front().saveSlot,
                                 master == nullptr ? "no game master runs the load worker" : "the game master could not start the load worker"));
    // Clears the queue and the busy mark, and still signals the end of the load to those waiting.
    DropLoadQueue();
    return false;
}

// Reads one entry and sorts the trouble into kinds with different results. A missing or oversized
// file counts as damage and may lead to a backup, while one that exists but cannot be read is left
// alone and its slot protected from being overwritten.
QuorvEngine::Routine GameDataSaveManager::LoadWorker()
{
    LoadDataEntry& entry = m_nextLoadOperation.front();
    if (entry.path.empty())
    {
        Output::ErrorMsg("SaveWorker: Invalid SaveDataEntry was missing Filestream or SaveableData");
        entry.success = false;
        OnLoadFailed();
        co_return;
    }
    const std::string file = WithExtension(entry.path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before the error code, because status may set that as well for a file that is simply
    // missing, and the missing file would then be taken for an unreadable one.
    if (status.type() == std::filesystem::file_type::not_found)
    {
        // A file that is not there is the damage it always was (a header without its data).
        Output::ErrorMsg(fmt::format("SaveWorker: Failed to load during Async Operation: {0} does not exist", file));
        entry.success = false;
        OnLoadFailed();
        co_return;
    }
    if (error || !std::filesystem::is_regular_file(status))
    {
        OnLoadUnreadable(error ? error.message() : "it is not a file");
        co_return;
    }
    // A rebuild is marked as a header load but reads the slot's full data file, so it needs the
    // larger limit.
    const size_t limit = entry.loadingHeader && !entry.rebuildingHeader ? c_maxHeaderFileBytes : c_maxSaveFileBytes;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // If the size cannot be learned the read goes ahead, and the stream reports its own failure.
    if (!error && size > limit)
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager: {0} holds {1} bytes, more than any save ({2}); it is treated as damaged", file,
                                     size, limit));
        OnLoadRefused();
        co_return;
    }
    // Bounded on the I/O thread too: the file may grow between the look and the read.
    m_loadStream = QuorvEngine::FileStream::BeginRead(file, limit);
    entry.success = true;
    co_await QuorvEngine::NextFrame{};
    while (!m_loadStream->IsCompleted())
        co_await QuorvEngine::NextFrame{};
    FinishLoadStream();
}

void GameDataSaveManager::FinishLoadStream()
{
    std::string reason;
    const bool read = m_loadStream->Finish(reason);
    // The front entry is looked up again here, as no reference is kept across the frames waited.
    LoadDataEntry& entry = m_nextLoadOperation.front();
    entry.loadedData = std::move(m_loadStream->bytes());
    m_loadStream.reset();
    if (!read)
    {
        Output::ErrorMsg(fmt::format("SaveWorker: Failed to load during Async Operation: {0}", reason));
        entry.success = false;
        // The file was there when the read began: it could not be read, which is not damage.
        OnLoadUnreadable(reason);
        return;
    }
    if (entry.success)
        OnLoadFinished();
    else
        OnLoadFailed();
}

void GameDataSaveManager::OnLoadFinished()
{
    // Taken off the queue first, because MarkDamaged may add a header rebuild and that must not be
    // popped in its place.
    LoadDataEntry entry = std::move(m_nextLoadOperation.front());
    m_nextLoadOperation.pop_front();
    // No payload means the envelope did not check out. Bytes with a good envelope can still fail
    // to parse; HandLoadedPayload handles that case itself.
    if (std::optional<std::vector<uint8_t>> payload = CheckAndUnHashArray(entry.loadedData))
        HandLoadedPayload(entry, *payload);
    else
    {
        Output::ErrorMsg("GameDataSaveManager: Load Completed, but byte array is null when attempting to read");
        MarkDamaged(entry);
    }
    QuorvEngine::Debug::Log("Load Finished, callback set");
    // Runs last, so a rebuild queued above is seen as work still to do and the load is not
    // reported complete too early.
    AfterLoadEntry(entry.loadingEbbmark);
}

// For a file turned away by its size alone: nothing was read, but it goes the same way as a bad
// envelope.
void GameDataSaveManager::OnLoadRefused()
{
    const LoadDataEntry entry = std::move(m_nextLoadOperation.front());
    m_nextLoadOperation.pop_front();
    MarkDamaged(entry);
    AfterLoadEntry(entry.loadingEbbmark);
}

void GameDataSaveManager::OnLoadUnreadable(const std::string& reason)
{
    const LoadDataEntry entry = std::move(m_nextLoadOperation.front());
    m_nextLoadOperation.pop_front();
    Output::ErrorMsg(fmt::format("GameDataSaveManager: {0} cannot be read ({1}); it is left as it is", WithExtension(entry.path), reason));
    // Preferences and backups have no slot to protect, so for them the log line is all that
    // happens.
    if (entry.saveSlot >= 0 && entry.saveSlot < c_numSlots)
    {
        // Its header may still come from its data; the data itself must outlive this run untouched.
        if (!entry.loadingHeader || entry.rebuildingHeader || !QueueHeaderRebuild(entry.saveSlot))
        {
            // Reached for slot data, a bonus record, a rebuild that could not read the data, or a
            // header with no data beside it. SaveToSlot and SaveEbbmark then refuse this slot, and
            // the notice makes Update tell the player once.
            m_unreadableSlots[entry.saveSlot] = true;
            m_unreadableNotice = entry.saveSlot;
        }
    }
    if (m_nextLoadOperation.empty())
        Output::Msg("Load Operations Complete, Final Item Failed");
    AfterLoadEntry(entry.loadingEbbmark);
}

// Decides what damage means for an entry. The rebuildingHeader test stops a loop: a rebuild that
// fails on bad data would otherwise queue itself again without end.
void GameDataSaveManager::MarkDamaged(const LoadDataEntry& entry)
{
    // A header only sums up its slot's data: while the data is there the slot is not lost, and its
    // header is made again from it.
    if (entry.loadingHeader && !entry.rebuildingHeader && QueueHeaderRebuild(entry.saveSlot))
    {
        Output::WarningMsg(fmt::format("GameDataSaveManager: the header of slot {0} is damaged; it is read from the slot's data", entry.saveSlot));
        return;
    }
    // What is left here is damage a rebuild cannot mend, so it is recorded for the recovery
    // prompt.
    MarkLoadFailed(entry.saveSlot, entry.loadingEbbmark);
}

bool GameDataSaveManager::QueueHeaderRebuild(int32_t slot)
{
    // The range is checked before the path is asked for, since GetSlotPath clamps: a backup's -2
    // would otherwise find slot 0 and rebuild its header.
    if (slot < 0 || slot >= c_numSlots || !FileExists(GetSlotPath(slot)))
        return false;
    // Marked as a header load but given the data path. The second flag below tells the worker
    // which limit to use and HandLoadedPayload to parse a game state.
    LoadDataEntry entry = LoadEntry(true, false, slot, GetSlotPath(slot));
    entry.rebuildingHeader = true;
    m_nextLoadOperation.push_back(std::move(entry));
    return true;
}

std::unique_ptr<GameDataSave> GameDataSaveManager::RebuildHeader(int32_t slot, std::span<const uint8_t> payload) const
{
    // The whole game state is parsed just to sum it up. Null, when it does not read, makes the
    // caller treat the data itself as damaged.
    std::unique_ptr<GameStateModel> model = GameStateModel::ReadFromBuffer(payload);
    if (model == nullptr)
        return nullptr;
    auto header = std::make_unique<GameDataSave>();
    header->stateModel = model.get();
    // Writing is what fills the header's fields from the model; the bytes are discarded.
    header->WriteToBuffer();
    // The model dies when this function returns, while the header lives on in the cache, so the
    // pointer must not stay.
    header->stateModel = nullptr;
    // Dated as the data was saved, not as it was read.
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(WithExtension(GetSlotPath(slot)), error);
    if (!error)
    {
        // The file clock has its own epoch and precision, so the time is moved to the system clock
        // and cast to its duration before it can become a time_t.
        const std::time_t time = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)));
        std::tm local{};
        // tm counts months from 0 and years from 1900: tm_mon 0 and tm_year 124 give month 1 of
        // 2024. If the conversion or the file time fails, the date left by WriteToBuffer stands.
        if (localtime_r(&time, &local) != nullptr)
            header->saveDate = {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
    }
    return header;
}

void GameDataSaveManager::OnLoadFailed()
{
    Output::WarningMsg("Load Failed, Moving on to next load operation");
    if (m_nextLoadOperation.empty())
    {
        m_waitingForLoadCallback = false;
        return;
    }
    const LoadDataEntry entry = std::move(m_nextLoadOperation.front());
    m_nextLoadOperation.pop_front();
    QuorvEngine::Debug::Log("Load Failed, callback set");
    // A missing file leads to a recovery prompt only for a slot's data or bonus record. Header
    // loads, rebuilds included, as well as preferences and backups, pass without one.
    if (!entry.loadingHeader && entry.saveSlot >= 0)
    {
        m_loadFailedCheckBackup = true;
        m_failedLoadSlot = entry.saveSlot;
        if (entry.loadingEbbmark)
            m_loadFailedForEbbmark = true;
    }
    if (m_nextLoadOperation.empty())
        Output::Msg("Load Operations Complete, Final Item Failed");
    AfterLoadEntry(entry.loadingEbbmark);
}

// Common end of each load, good or bad. While entries remain it only asks Update for the next one;
// with the last one it clears the busy mark and sets the flags for the events.
void GameDataSaveManager::AfterLoadEntry(bool ebbmark)
{
    if (!m_nextLoadOperation.empty())
    {
        m_nextLoadOp = true;
        return;
    }
    m_waitingForLoadCallback = false;
    // The last entry decides: a bonus record does not raise onGameDataLoaded, so its listeners
    // hear only of other loads.
    if (ebbmark)
        OmbrelPrefs::AttemptSaveIfFailed();
    else
        m_loadOperationsCompleted = true;
    if (m_waitingForFullHeaderLoad)
    {
        m_waitingForFullHeaderLoad = false;
        m_loadHeaderOperationsCompleted = true;
    }
}

// The queue must not be empty, since its last entry is looked at; PerformBaseLoad has made sure of
// that.
void GameDataSaveManager::DropLoadQueue()
{
    // Nothing was read, so nothing counts as damaged; whoever waits for the loads hears they ended.
    const bool ebbmark = m_nextLoadOperation.back().loadingEbbmark;
    m_nextLoadOperation.clear();
    m_nextLoadOp = false;
    AfterLoadEntry(ebbmark);
}

// Sends an unwrapped payload to its owner by slot number, and for game slots by kind. A game
// slot's payload that does not read goes to MarkDamaged even though its envelope was good.
void GameDataSaveManager::HandLoadedPayload(const LoadDataEntry& entry, std::span<const uint8_t> payload)
{
    if (entry.saveSlot == -1)
    {
        OmbrelPrefs::ReadFromBuffer(payload);
        return;
    }
    if (entry.saveSlot == -2)
    {
        // A backup: the backup manager takes the result; one that does not read leaves none.
        if (entry.loadingHeader)
            GameDataBackupManager::s_loadedHeader = GameDataSave::ReadFromBuffer(payload);
        else if (entry.loadingEbbmark)
            GameDataEbbmarkBackupManager::s_loadedEbbmarkData = GameDataSaveEbbmark::ReadFromBuffer(payload);
        else
            GameDataBackupManager::s_loadedGSM = GameStateModel::ReadFromBuffer(payload);
        return;
    }
    if (entry.saveSlot < 0 || entry.saveSlot >= c_numSlots)
    {
        Output::ErrorMsg("GameDataSaveManager: Load completed, but no save slot was defined to send it to.");
        return;
    }
    bool read = false;
    if (entry.rebuildingHeader)
    {
        // Tested before the plain header case, because a rebuild has loadingHeader set as well and
        // its payload is a game state, not a header.
        m_currentHeaderSlots[entry.saveSlot] = RebuildHeader(entry.saveSlot, payload);
        read = m_currentHeaderSlots[entry.saveSlot] != nullptr;
        // Lifted even if the payload did not parse: the file could be read, so this is a matter of
        // damage, not of access.
        m_unreadableSlots[entry.saveSlot] = false;
    }
    else if (entry.loadingHeader)
    {
        m_currentHeaderSlots[entry.saveSlot] = GameDataSave::ReadFromBuffer(payload);
        read = m_currentHeaderSlots[entry.saveSlot] != nullptr;
    }
    else if (entry.loadingEbbmark)
    {
        std::unique_ptr<GameDataSaveEbbmark> record = GameDataSaveEbbmark::ReadFromBuffer(payload);
        // Counts as read only if the merge into the running model worked too.
        read = record != nullptr && record->ApplyToGameState();
    }
    else if (GameStateModel* model = CurrentModel())
    {
        // The temporary model dies here; what the merge did not take over goes with it.
        std::unique_ptr<GameStateModel> loaded = GameStateModel::ReadFromBuffer(payload);
        // The running model is kept and takes over the loaded content, so pointers to it stay
        // good.
        read = loaded != nullptr && model->SetFromExisting(loaded.get());
        if (read)
            m_unreadableSlots[entry.saveSlot] = false;
    }
    if (!read)
    {
        Output::ErrorMsg("GameDataSaveManager: Failed to deserialize GameData! the file of slot " + std::to_string(entry.saveSlot) +
                         " holds no readable record");
        // For a header this may queue a rebuild from the data. For the rest it records the
        // failure, which Update turns into a prompt.
        MarkDamaged(entry);
    }
}

// ---------------------------------------------------------------------------------- deletes, reset

bool GameDataSaveManager::TrashSlot(int32_t slot, bool keepEbbmark)
{
    // Deleting needs neither a loaded model nor anything else a save alone asks for.
    if (CheckSaveStatus() && CheckLoadStatus())
        return false;
    slot = ClampSlot(slot);
    // The player's own delete: an unreadable slot may be written again.
    m_unreadableSlots[slot] = false;
    // An empty bonus path makes the trash skip it, which is how keepEbbmark keeps the record.
    return PerformTrashOperation(GetHeaderPath(slot), GetSlotPath(slot), "", slot, keepEbbmark ? "" : GetEbbmarkPath(slot));
}

bool GameDataSaveManager::TrashSlot(const std::string& lastMile)
{
    if (CheckSaveStatus() && CheckLoadStatus())
        return false;
    // The folder name is passed on as well, so the named folder itself goes after its files. No
    // cached header belongs to -2.
    return PerformTrashOperation(GetHeaderPathGeneric(lastMile), GetSlotPathGeneric(lastMile), lastMile, -2, "");
}

// -3 lies outside the slot range, so the slot's cached header stays in place when only its bonus
// record is deleted.
bool GameDataSaveManager::TrashEbbmark(int32_t slot) { return PerformTrashOperation("", "", "", -3, GetEbbmarkPath(ClampSlot(slot))); }

bool GameDataSaveManager::PerformTrashOperation(const std::string& headerPath, const std::string& dataPath, const std::string& folderName,
                                                int32_t slot, const std::string& bonusPath)
{
    // Nothing is deleted through a link standing for a save folder: what it points at is not the game's.
    // The file layer refuses it; the first refusal stops the trash and is told.
    std::string problem;
    // Data goes before the header. Were the header deleted and the data then refused,
    // LoadAllHeaders would rebuild the header and the slot would come back.
    for (const std::string* path : {&dataPath, &headerPath, &bonusPath})
    {
        if (path->empty() || !problem.empty())
            continue;
        const std::string folder = QuorvEngine::FileSystem::GetDirectoryName(*path);
        int error = 0;
        // SlotExists' own answer: nothing while the system is not started or is blocked.
        if (m_initialized && !s_SaveFunctionsBlocked && FileExists(*path) && !QuorvEngine::FileSystem::DeleteFile(WithExtension(*path), error))
            problem = RefusalText(folder, error);
        // A write cut short leaves its temporary beside the file; it goes with it.
        else if (!QuorvEngine::FileSystem::DeleteFile(WithExtension(*path) + ".tmp", error))
            problem = RefusalText(folder, error);
    }
    // Tried last, and only when its files raised no problem.
    if (problem.empty() && !folderName.empty() && QuorvEngine::FileSystem::DirectoryExists(m_genericSlotPath + folderName))
        if (int error = 0; !QuorvEngine::FileSystem::DeleteDirectory(m_genericSlotPath + folderName, false, error))
            problem = RefusalText(m_genericSlotPath + folderName, error);
    if (!problem.empty())
    {
        Output::ErrorMsg(fmt::format("GameDataSaveManager.TrashSlot: Could not delete slot, {0}", problem));
        return false;
    }
    // The cached copy goes only after the files did; after a refusal the slot keeps showing its
    // header.
    if (slot >= 0 && slot < c_numSlots)
        m_currentHeaderSlots[slot].reset();
    return false;
}

// Clears state in memory only: the block on saving, the title-screen mark and the cached headers.
// Files on disk are not touched.
bool GameDataSaveManager::PerformFullReset()
{
    s_SaveFunctionsBlocked = false;
    m_needsSaveOnTitleScreen = false;
    for (std::unique_ptr<GameDataSave>& header : m_currentHeaderSlots)
        header.reset();
    Output::ErrorMsg("GameDataSaveManager.PerformFullReset has not been implemented on this platform");
    return false;
}

// ---------------------------------------------------------------------------------- the frame step

void GameDataSaveManager::Update()
{
    CallRecorder::Record("GameDataSaveManager.Update");
    if (OmbrelUserManager::m_userFuncBlocked || s_SaveFunctionsBlocked)
        return;
    // The UI came in before a user was signed in: the save system starts once one is.
    const GameMaster* master = GameMaster::Instance();
    // Tried again each frame until Initialize succeeds, and a sign-in is requested only while
    // there has been no earlier user.
    if (!m_initialized && master != nullptr && master->uiLoaded())
    {
        if (OmbrelUserManager::HasValidUser())
            Initialize();
        else if (OmbrelUserManager::s_prevUser == nullptr)
            OmbrelUserManager::RequestSignIn(false, false);
    }
    // The flag is cleared before the event is raised, so a listener that starts another save can
    // set it again without the new mark being lost. The two blocks below work the same way.
    if (std::exchange(m_saveOperationsCompleted, false))
    {
        CallRecorder::Record("GameDataSaveManager.onSaveOperationsComplete");
        onSaveOperationsComplete.Invoke();
    }
    if (std::exchange(m_loadOperationsCompleted, false))
    {
        CallRecorder::Record("GameDataSaveManager.onGameDataLoaded");
        onGameDataLoaded.Invoke();
    }
    if (std::exchange(m_loadHeaderOperationsCompleted, false))
    {
        CallRecorder::Record("GameDataSaveManager.onHeadersLoaded");
        onHeadersLoaded.Invoke();
    }
    // The next entry of a queue whose worker finished its entry.
    if (std::exchange(m_nextLoadOp, false))
        PerformBaseLoad();
    // Starting entries from here, not from the finish steps, lets the previous worker end before
    // the next replaces its handle.
    if (std::exchange(m_nextSaveOp, false))
        PerformBaseSave();
    // From here on only idle work is done. Prompts and retries wait until no load, save or
    // serialisation runs, since a retried bonus save or load would just be put off again.
    if (m_waitingForFullHeaderLoad || m_waitingForLoadCallback || m_waitingForSaveCallback || m_serializationsInFlight > 0)
        return;
    // Prompts come one at a time: nothing else is handled while a recovery is open.
    if (GameDataBackupManager::s_corruptedSlot != -1 || GameDataBackupManager::s_recoveryInProgress)
        return;
    if (m_loadFailedCheckBackup)
    {
        // A question nobody can see would hold the game for good: it waits for its popup.
        if (FailedLoadCanAsk())
            HandleFailedLoad();
        // Returns even when the prompt cannot be shown yet, so the unreadable notice and the bonus
        // retries wait until the failed load is settled.
        return;
    }
    if (m_unreadableNotice != -1)
        ShowUnreadable();
    if (m_loadEbbmarkNextOperation || m_saveEbbmarkNextOperation)
    {
        // A load goes first when both are marked. The two share m_ebbmarkSaveSlot, which holds the
        // slot asked for last.
        const bool load = m_loadEbbmarkNextOperation;
        QuorvEngine::Debug::Log(load ? "Performing Retried Ebbmark Load" : "Performing Retried Ebbmark Save");
        if (load)
            LoadEbbmark(m_ebbmarkSaveSlot);
        else
            SaveEbbmark(m_ebbmarkSaveSlot);
        // A retry refused again is dropped.
        m_loadEbbmarkNextOperation = m_saveEbbmarkNextOperation = false;
        m_ebbmarkSaveSlot = -1;
    }
}

// Slot 2 without a UI answers false and keeps waiting, while preferences (-1) without a UI answer
// true. A backup (-2) answers true at once, because it asks no question.
bool GameDataSaveManager::FailedLoadCanAsk() const
{
    CUIManager* ui = CUIManager::Instance();
    if (m_failedLoadSlot >= 0 && m_failedLoadSlot < c_numSlots)
        return ui != nullptr && ui->CanShowPopup();
    // Without any UI the damaged preferences give way to the values in memory unasked.
    if (m_failedLoadSlot == -1)
        return ui == nullptr || ui->CanShowPopup();
    return true;
}

// The notice is cleared only after the popup has been handed over, so it is tried again on later
// idle frames. The slot itself stays protected from saves afterwards.
void GameDataSaveManager::ShowUnreadable()
{
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr || !ui->CanShowPopup() || ui->IsModalActive())
        return;
    CUIManager::PopupContent popup;
    popup.title = fmt::format("Save cannot be read in slot {0}", m_unreadableNotice);
    popup.message = GameDataBackupManager::SlotMessage("GLOBAL_CODE_SAVEFILEUNREADABLE", m_unreadableNotice);
    popup.button1 = OmbrelLanguage::Get("GLOBAL_CODE_OKAY");
    popup.action1 = [] {};
    popup.input1 = eGameInput::kMenuSelect;
    ui->EnablePopup(std::move(popup));
    m_unreadableNotice = -1;
}

// Turns the recorded failure into a prompt and then clears the record, so each failure is asked
// about once. While a slot's recovery is open, Update is held back by the backup manager's own
// marks instead.
void GameDataSaveManager::HandleFailedLoad()
{
    if (m_failedLoadSlot >= 0 && m_failedLoadSlot < c_numSlots)
    {
        if (m_loadFailedForEbbmark)
            GameDataEbbmarkBackupManager::PromptUserOfDataCorrpution(m_failedLoadSlot);
        else
            GameDataBackupManager::PromptUserOfDataCorrpution(m_failedLoadSlot);
    }
    else if (m_failedLoadSlot == -1)
    {
        // Holds the splash screen until the player has answered; AttemptSaveInitialPrefs releases
        // it, both from the button and when there is no UI.
        SplashScreenWindow::s_SplashPaused = true;
        // The damaged preferences give way to a fresh file of the values in memory once the player
        // has been told.
        if (CUIManager* ui = CUIManager::Instance())
        {
            CUIManager::PopupContent popup;
            popup.title = "No Title";
            popup.message = OmbrelLanguage::Get("GLOBAL_CODE_PREFSCORRUPTED");
            popup.button1 = OmbrelLanguage::Get("GLOBAL_CODE_OKAY");
            popup.action1 = [this] { AttemptSaveInitialPrefs(); };
            popup.input1 = eGameInput::kMenuSelect;
            ui->EnablePopup(std::move(popup));
        }
        else
            AttemptSaveInitialPrefs();
    }
    else if (m_failedLoadSlot != -2)
        return;
    // A backup that did not read needs no prompt: its loader finds no result and tries the next one.
    // Left marked, it would hold back every later prompt, bonus retry and bonus-record load.
    m_loadFailedCheckBackup = false;
    // Reset with the slot number, so that a later failure of a slot's own data is not taken for
    // one of its bonus record.
    m_loadFailedForEbbmark = false;
    m_failedLoadSlot = -1;
}
