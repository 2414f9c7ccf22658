/*
 * Holds the running game state together with the initial story data its states point into, and
 * coordinates resets, slot loads, saves and checkpoints around the two. At start-up the initial
 * data is bound first; the preferences then name the slot, and once the save headers are in, that
 * slot is loaded or a new save is made. Slot loads and saves finish later: a method starts one and
 * subscribes a completion, which unsubscribes itself when it runs. While a save reads the model it
 * is locked, and the operations that would load, rebind or checkpoint it are refused.
 */
#include "story/GameStateManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/CAssetLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "online/OLSManager.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataEbbmarkBackupManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/FWConditionalCommand.h"
#include "story/FWExecutableCommand.h"
#include "ui/hub/BrimorUI.h"

using CommonTools::Output;

namespace {

// Null while there is no game master as well as while it has no save manager; callers take either
// as being unable to save or load.
GameDataSaveManager* SaveSystem()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

// Used on the start-up paths that load no slot. Where one is loaded, the catalogue is subscribed
// to the load event instead.
void TellSaveDataLoaded()
{
    if (GameDataManager* catalogue = Catalogue())
        catalogue->SaveDataLoaded();
}

}  // namespace

// The model exists from construction but is empty until BindInitialData fills it, which is why the
// readiness checks test m_initialDataLoaded as well as the pointer.
GameStateManager::GameStateManager() : m_currentModel(std::make_unique<GameStateModel>())
{
    CallRecorder::Record("new GameStateManager");
}

// The model goes first: its variable states point into the initial data.
GameStateManager::~GameStateManager()
{
    // The event may not have fired yet, and it would then call into a destroyed manager.
    OmbrelPrefs::onPrefsInitialized.Unsubscribe(this, &GameStateManager::PreferencesInitialized);
    // A background save may still be reading the model.
    if (m_currentModel && m_currentModel->IsLocked())
        KZ_AsyncSerializer::WaitForIdle();
    m_currentModel.reset();
}

void GameStateManager::Initialize()
{
    CallRecorder::Record("GameStateManager.Initialize");
    // Saves name the model by its unique id, so it gets one before anything can save it.
    if (m_currentModel && m_currentModel->uniqueId.empty())
    {
        m_currentModel->GenerateUniqueId();
        DataEditor::EditableDataObjectManager::RegisterObject(m_currentModel.get());
    }
    OmbrelPrefs::onPrefsInitialized.SubscribeOnce(this, &GameStateManager::PreferencesInitialized);
    SetCurrentSaveSlot(0);
    // The synchronous route is taken so that the initial data is normally bound by the time
    // Initialize returns.
    ResetGameState(false);
}

void GameStateManager::PreferencesInitialized()
{
    CallRecorder::Record("GameStateManager.PreferencesInitialized");
    // Preferences hold numbers as floats; a slot is a small whole number, so the round trip is
    // exact. The range is checked later, in LoadCurrentSlotAtStart.
    m_currentSlot = static_cast<int32_t>(OmbrelPrefs::ReadNumber(c_currentSlotKey, 0.0f));
    // Whether to load the slot or make a new save depends on which slots exist, so the decision
    // waits for the headers.
    if (GameDataSaveManager* saves = SaveSystem())
        saves->onHeadersLoaded.SubscribeOnce(this, &GameStateManager::LoadCurrentSlotAtStart);
}

void GameStateManager::LoadCurrentSlotAtStart()
{
    GameDataSaveManager* saves = SaveSystem();
    if (saves == nullptr)
        return;
    saves->onHeadersLoaded.Unsubscribe(this, &GameStateManager::LoadCurrentSlotAtStart);
    if (m_currentSlot < 0 || m_currentSlot >= GameDataSaveManager::c_numSlots)
        SetCurrentSaveSlot(0);
    // Data without its header is read (its header is made again from it), never saved over unread.
    if (saves->SlotExists(m_currentSlot) || saves->SlotDataExists(m_currentSlot))
    {
        // With this flag set, start-up stops here: nothing is loaded, and no new save is written
        // over the slot's data.
        if (saves->m_loadFailedCheckBackup)
            return;
        if (GameDataManager* catalogue = Catalogue())
            saves->onGameDataLoaded.SubscribeOnce(catalogue, &GameDataManager::SaveDataLoaded);
        // LoadCurrentModel refuses to run before the initial data is bound, so an early call is
        // put off until BindInitialData raises onModelLoaded.
        if (m_initialDataLoaded)
            LoadCurrentModel(m_currentSlot);
        else
            onModelLoaded.Subscribe(this, &GameStateManager::LoadCurrentSlotAfterInitialModel);
        return;
    }
    // True means that the save was started, not that it has finished. When it is refused although
    // a model exists, for example because no valid user is selected, the catalogue is still told;
    // without a model the attempt is repeated after the bind.
    if (SaveCurrentModel(false))
    {
        Output::Msg("Game Data Save has been generated new because there was no data to be loaded in the current slot");
        TellSaveDataLoaded();
    }
    else if (CurrentModelExists())
        TellSaveDataLoaded();
    else
        onModelLoaded.Subscribe(this, &GameStateManager::SaveCurrentSlotAtStart);
}

void GameStateManager::LoadCurrentSlotAfterInitialModel()
{
    // onModelLoaded is raised by each bind, so without this a later reset of the game state would
    // load the slot again.
    onModelLoaded.Unsubscribe(this, &GameStateManager::LoadCurrentSlotAfterInitialModel);
    LoadCurrentModel(m_currentSlot);
}

void GameStateManager::SaveCurrentSlotAtStart()
{
    onModelLoaded.Unsubscribe(this, &GameStateManager::SaveCurrentSlotAtStart);
    if (SaveCurrentModel(false))
        Output::Msg("Game Data Save has been generated new because there was no data to be loaded in the current slot");
    else
        Output::ErrorMsg("GameStateManager: Could not make initial new save for active slot!");
    // Told on success and failure alike, so that whatever waits for the save data can go on
    // without a file.
    TellSaveDataLoaded();
}

void GameStateManager::CallLoadOnModelLoad()
{
    onModelLoaded.Unsubscribe(this, &GameStateManager::CallLoadOnModelLoad);
    TellSaveDataLoaded();
}

// ------------------------------------------------------------------------------ loading and saving

bool GameStateManager::LoadCurrentModel(int32_t saveNumber)
{
    GameDataSaveManager* saves = SaveSystem();
    // One load at a time: a second would change the current slot and m_dataLoaded under the first.
    if (saves != nullptr && saves->m_waitingForLoadCallback)
    {
        Output::ErrorMsg("GameStateManager.LoadCurrentModel: Cannot load because another load is currently executing");
        return false;
    }
    if (!CheckCurrentModelForReadReadiness() || saves == nullptr)
        return false;
    if (saveNumber < 0 || saveNumber >= GameDataSaveManager::c_numSlots)
    {
        Output::ErrorMsg("GameStateManager.LoadCurrentModel: An invalid savenumber was provided, it will be clamped to a valid range, currently {0} to {1}",
                         0, GameDataSaveManager::c_numSlots - 1);
        // An invalid number is corrected rather than refused: -1 becomes 0, and c_numSlots becomes
        // c_numSlots - 1.
        saveNumber = std::clamp(saveNumber, 0, GameDataSaveManager::c_numSlots - 1);
    }
    m_dataLoaded = false;
    // The choice is stored before the load begins, so it holds even when LoadFromSlot refuses.
    SetCurrentSaveSlot(saveNumber);
    if (!saves->LoadFromSlot(saveNumber))
        return false;
    // Subscribing after the start was accepted leaves no stale handler behind a refused load. It
    // relies on the completion event coming after LoadFromSlot has returned.
    saves->onGameDataLoaded.Subscribe(this, &GameStateManager::GameDataFinishedLoading);
    return true;
}

void GameStateManager::GameDataFinishedLoading()
{
    m_dataLoaded = true;
    if (GameDataSaveManager* saves = SaveSystem())
        saves->onGameDataLoaded.Unsubscribe(this, &GameStateManager::GameDataFinishedLoading);
}

bool GameStateManager::SaveCurrentModel(bool forceBaseGame)
{
    GameDataSaveManager* saves = SaveSystem();
    if (!CheckCurrentModelForSaveReadiness() || saves == nullptr)
        return false;
    OLSManager::CheckLinkStatus();
    // While episode 4 is current, forceBaseGame set to false picks the bonus record and true picks
    // the slot; in other episodes it makes no difference.
    const GameDataManager* catalogue = Catalogue();
    // The bonus episode keeps its own record beside the slot, which alone is saved while it plays.
    const bool bonusRecord = !forceBaseGame && catalogue != nullptr && catalogue->currentEpisodeNumber() == 4;
    if (!(bonusRecord ? saves->SaveEbbmark(m_currentSlot) : saves->SaveToSlot(m_currentSlot)))
        return false;
    // The handler has to match the record just saved, because it decides which backup is made and
    // which subscription is removed.
    saves->onSaveOperationsComplete.Subscribe(this, bonusRecord ? &GameStateManager::SaveEbbmarkFinished : &GameStateManager::SaveFinished);
    return true;
}

void GameStateManager::SaveFinished() { FinishSave(&GameStateManager::SaveFinished, &GameDataBackupManager::SaveBackup); }

void GameStateManager::SaveEbbmarkFinished()
{
    FinishSave(&GameStateManager::SaveEbbmarkFinished, &GameDataEbbmarkBackupManager::SaveBackup);
}

// The completion passed in must be the very method that SaveCurrentModel subscribed. If another
// were unsubscribed here, the first would stay on the event and run again after the next save.
void GameStateManager::FinishSave(void (GameStateManager::*completion)(), void (*saveBackup)(int32_t slot))
{
    // The flag is held for c_saveBusySeconds beyond the end of the save; CR_DelayedSaveUIClear
    // lowers it.
    m_waitingForCheckpoint = true;
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(CR_DelayedSaveUIClear(c_saveBusySeconds));
    if (GameDataSaveManager* saves = SaveSystem())
        saves->onSaveOperationsComplete.Unsubscribe(this, completion);
    // The backup comes last, once the save operations are complete, so that it is not taken from a
    // half-written record.
    saveBackup(m_currentSlot);
}

QuorvEngine::Routine GameStateManager::CR_DelayedSaveUIClear(float delay)
{
    co_await QuorvEngine::WaitForSeconds{delay};
    m_waitingForCheckpoint = false;
}

// There is no range check here: the calls in this class pass 0 or a number already clamped.
void GameStateManager::SetCurrentSaveSlot(int32_t slot)
{
    m_currentSlot = slot;
    OmbrelPrefs::WriteNumber(c_currentSlotKey, static_cast<float>(slot));
}

void GameStateManager::ResetGameState(bool async)
{
    const std::string path = QuorvEngine::Application::streamingAssetsPath() + std::string(c_initialDataFile);
    // Without an asset loader even an asynchronous request falls through to the direct read below.
    if (async && CAssetLoader::Singleton() != nullptr)
    {
        CAssetLoader::Singleton()->LoadAsset(
            path, [this](CLoadedAsset* asset, const std::any& parameter) { return GameStateLoaded(asset, parameter); }, std::any(), false,
            true, false);
        return;
    }
    // The old ids leave the registry before the new text is parsed, since the new records carry
    // the same ids. Each failure after this point has to put them back through KeepInitialDataIds.
    if (!ReleaseInitialDataIds())
        return;
    std::optional<std::string> text = GameDataManager::LoadDataFile(path);
    std::unique_ptr<StoryExport> initial = text ? DataEditor::JsonSerializer::DeserializeJsonObject<StoryExport>(*text) : nullptr;
    if (!initial)
    {
        Output::Msg("Could not find initial data file in streaming assets. There will be no characters, items, or variables.");
        KeepInitialDataIds();
        return;
    }
    BindInitialData(std::move(initial));
}

bool GameStateManager::GameStateLoaded(CLoadedAsset* asset, const std::any& /*parameter*/)
{
    // Nothing has been released yet, so the old data stays bound and registered, and there is no
    // handle to unload.
    if (asset == nullptr)
    {
        Output::Msg("Could not find initial data file in resources. There will be no characters, items, or variables.");
        return true;
    }
    // All branches from here reach the unload at the end, including an empty asset, a locked model
    // and text that does not parse.
    if (!asset->HasContents())
        Output::ErrorMsg(
            "GameStateManager.GameStateLoaded: GameStateLoaded call was made, but passed asset.m_asset appears to be unloaded meaning this "
            "call was made from an unload queue. This call will be ignored, but why is this callback being made from an unload queue?");
    else if (ReleaseInitialDataIds())
    {
        if (std::unique_ptr<StoryExport> initial = asset->Deserialize<StoryExport>())
            BindInitialData(std::move(initial));
        else
        {
            Output::Msg("Could not find initial data file in streaming assets. There will be no characters, items, or variables.");
            KeepInitialDataIds();
        }
    }
    // The text has been read out of the handle, which this completion owes back.
    if (CAssetLoader* loader = CAssetLoader::Singleton())
        loader->Unload(asset);
    return true;
}

// True means that the old ids are out of the registry, and the caller must then either bind new
// data or call KeepInitialDataIds. False means that nothing was changed.
bool GameStateManager::ReleaseInitialDataIds()
{
    // The model's states point into the data they were bound to, so it is kept while a save reads the
    // model and the model cannot let go of it.
    if (m_currentModel && m_currentModel->IsLocked())
    {
        Output::WarningMsg("GameStateManager - the game state is not reset while a save reads it");
        return false;
    }
    // The new data registers the same ids, and its items must find their owners among its own
    // characters, not among the old ones that are about to go.
    if (m_initialData)
        DataEditor::EditableDataObjectManager::UnregisterSubtree(*m_initialData);
    return true;
}

// Undoes ReleaseInitialDataIds when no new data arrived, so the data still bound can be found by
// id again. On a first start there is none, and nothing happens.
void GameStateManager::KeepInitialDataIds()
{
    if (m_initialData)
        DataEditor::EditableDataObjectManager::RegisterSubtree(*m_initialData);
}

void GameStateManager::BindInitialData(std::unique_ptr<StoryExport> initial)
{
    // The items' initial owners are characters of the same data, named by unique id.
    initial->PostLoad(nullptr);
    // This has to come before the model is built: a GameStateItemModel made from a definition
    // copies initalOwnedBy at construction, so an owner resolved later would not reach it.
    DataEditor::EditableDataObjectManager::FixupPointers();
    if (!m_currentModel)
        m_currentModel = std::make_unique<GameStateModel>();
    // The model lets go of the old data's definitions before they go.
    BuildFromStoryExport(initial.get());
    m_initialData = std::move(initial);
    // Set before the event, because a listener such as LoadCurrentSlotAfterInitialModel calls
    // LoadCurrentModel at once, and that is refused while the flag is false.
    m_initialDataLoaded = true;
    onModelLoaded.Invoke();
}

// Borrows the data and needs an existing model. The caller must keep the data alive for as long as
// the model is bound to it, which BindInitialData does by storing it in m_initialData.
void GameStateManager::BuildFromStoryExport(StoryExport* data)
{
    m_currentModel->Bind(data);
    m_dataLoaded = true;
}

// ------------------------------------------------------------------------------------- readiness

bool GameStateManager::CheckCurrentModelForReadReadiness() const
{
    if (!m_currentModel || !m_initialDataLoaded)
    {
        Output::Msg("GameStateManager.CheckCurrentModelForReadReadiness: Current model is null or has not finished loading");
        return false;
    }
    // A load would rewrite the model while the save is still reading it.
    if (m_currentModel->IsLocked())
    {
        Output::Msg("GameStateManager.CheckCurrentModelForReadReadiness: Current model is locked for serialization and should not be loaded.");
        return false;
    }
    if (!OmbrelUserManager::HasValidUser())
    {
        Output::Msg("GameStateManager.CheckCurrentModelForReadReadiness: No valid user is selected");
        return false;
    }
    return true;
}

// Applies the conditions for reading and also requires a chosen slot. The checkpoint methods use
// the answer to decide whether a checkpoint is followed by a save.
bool GameStateManager::CheckCurrentModelForSaveReadiness() const
{
    if (!m_currentModel || !m_initialDataLoaded)
    {
        Output::ErrorMsg("GameStateManager.CheckCurrentModelForSaveReadiness: No current model to save or model is loading");
        return false;
    }
    if (m_currentModel->IsLocked())
    {
        Output::Msg("GameStateManager.CheckCurrentModelForSaveReadiness: Current model is locked for serialization and should not be re-saved.");
        return false;
    }
    if (m_currentSlot < 0)
    {
        Output::ErrorMsg("GameStateManager.CheckCurrentModelForSaveReadiness: No slot selected to save to");
        return false;
    }
    if (!OmbrelUserManager::HasValidUser())
    {
        Output::Msg("GameStateManager.CheckCurrentModelForSaveReadiness: No valid user is selected");
        return false;
    }
    return true;
}

// ----------------------------------------------------------------------------- resets and values

void GameStateManager::ResetStateToInitial()
{
    if (!CurrentModelExists())
        return;
    Output::Msg("GameDataStateManager: Resetting Game State to initial data!");
    m_currentModel->ResetToInitial();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_brimorUI)
        master->m_brimorUI->ResetWindowsForUserDataChange();
}

// Narrower than ResetStateToInitial: variables outside the ignore list, item owners, flags, the
// objective and the float values are reset here, while checkpoints and episode states are not
// touched. Fields are written directly, so OnValueChange and the other events are not raised from
// here.
void GameStateManager::PerformSoftReset()
{
    if (!CurrentModelExists() || m_currentModel->IsLocked())
        return;
    GameStateModel& model = *m_currentModel;
    for (const std::unique_ptr<GameStateVariableModel>& variable : model.variables)
        if (!model.IgnoreListContainsName(variable->Name()))
            variable->currentValue = variable->InitialValue();
    for (const std::unique_ptr<GameStateItemModel>& item : model.items)
        item->currentOwnedBy = item->storyItem != nullptr ? item->storyItem->initalOwnedBy : nullptr;
    model.flags.clear();
    model.currentObjective.clear();
    model.floatValuesDict.clear();
}

int32_t GameStateManager::GetCompletedEpisodes()
{
    if (!CurrentModelExists())
        return 0;
    m_currentModel->GetEpisodeListCopy(m_cachedEpisodes);
    // Episodes merely in progress do not count: the states kFinished, kFinished, kInProgress give
    // 2.
    return static_cast<int32_t>(std::count_if(m_cachedEpisodes.begin(), m_cachedEpisodes.end(), [](const EpisodePlaythroughModel* episode) {
        return episode->episodeState == EpisodePlaythroughModel::eEpisodePlayState::kFinished;
    }));
}

void GameStateManager::SetFloatValue(std::string_view key, float value)
{
    if (!CurrentModelExists())
    {
        Output::ErrorMsg("GameStateManager.SetFloatValue: Cannot set float because the current model does not exist");
        return;
    }
    m_currentModel->ModifyAddFloatDictValue(key, value);
}

float GameStateManager::GetFloatValue(std::string_view key, float defaultValue) const
{
    if (!CurrentModelExists())
    {
        Output::ErrorMsg("GameStateManager.GetFloatValue: Cannot get float because the current model does not exist");
        return defaultValue;
    }
    return m_currentModel->GetFloatDictValue(key, defaultValue);
}

std::string GameStateManager::GetInfocastCache(std::string_view language) const
{
    // The default text is fetched up front because it serves two cases: no model at all, and a
    // model with no entry for the language.
    const std::string fallback = OmbrelLanguage::Get("INFOCAST_DEFAULT");
    return CurrentModelExists() ? m_currentModel->GetInfoCastValue(language, fallback) : fallback;
}

// ------------------------------------------------------------------------------------------ events

void GameStateManager::InternalTriggerValueChanged(const GameStateModel* model, GameStateObjectModel* state)
{
    // Listeners hear of changes in the current model alone. A change reported by another
    // GameStateModel object is logged and dropped; the two methods below guard their events in the
    // same way.
    if (model != m_currentModel.get())
    {
        Output::ErrorMsg("Error in GameStateManager.InternalTriggerValueChanged - event called for wrong save file!");
        return;
    }
    OnValueChange.Invoke(state);
}

void GameStateManager::InternalTriggerObjectiveChanged(const GameStateModel* model)
{
    if (model != m_currentModel.get())
    {
        Output::ErrorMsg("Error in GameStateManager.InternalTriggerObjectiveChanged - event called for wrong save file!");
        return;
    }
    OnObjectiveChange.Invoke();
}

void GameStateManager::InternalTriggerFlagChanged(const GameStateModel* model, std::string_view flag, bool value)
{
    if (model != m_currentModel.get())
    {
        Output::ErrorMsg("Error in GameStateManager.InternalTriggerFlagChanged - event called for wrong save file!");
        return;
    }
    OnFlagChange.Invoke(flag, value);
}

void GameStateManager::LoadAndReconcileEbbmarkData(int32_t slot)
{
    CallRecorder::Record("GameStateManager.LoadAndReconcileEbbmarkData");
    GameDataSaveManager* saves = SaveSystem();
    // Unlike the check for reading, this one also proves that m_currentSlot is not negative, which
    // the fallback below depends on.
    if (!CheckCurrentModelForSaveReadiness() || saves == nullptr)
        return;
    // A negative argument stands for the current slot: -1 while slot 2 is current loads the record
    // of slot 2.
    saves->LoadEbbmark(slot < 0 ? m_currentSlot : slot);
}

void GameStateManager::ClearOutE4Data()
{
    if (!CurrentModelExists())
        return;
    GameStateModel& model = *m_currentModel;
    std::vector<CheckpointModel*> stored;
    model.GetCheckpointListCopy(stored);
    // Identifiers are copied first: removing a checkpoint frees it.
    std::vector<std::string> bonus;
    // The comparison ignores letter case, so identifiers beginning with "E4" or "e4" are both
    // collected.
    for (const CheckpointModel* checkpoint : stored)
        if (checkpoint != nullptr && QuorvEngine::StartsWithIgnoreCase(checkpoint->pointIdentifier, "e4"))
            bonus.push_back(checkpoint->pointIdentifier);
    for (const std::string& identifier : bonus)
        model.RemoveCheckpoint(identifier);
    // Leaves the model with no current bonus checkpoint, so it does not go on naming one that was
    // removed above.
    model.SetE4CurrentCheckpoint(nullptr);
    // An episode that is unavailable stays so; clearing its progress must not make it playable.
    if (model.GetEpisodeStateByNumber(4) != EpisodePlaythroughModel::eEpisodePlayState::kUnavailable)
        model.SetEpisodeStateByNumber(4, EpisodePlaythroughModel::eEpisodePlayState::kNotPlayed);
}

void GameStateManager::FinishCurrentEpisode(int32_t epNumber)
{
    if (!ModelLoaded())
        return;
    // Apart from 4, the number does not choose the episode: the model's current episode is
    // finished, and the number serves just to name the end checkpoint.
    const std::string episode = epNumber == 4 ? std::string("E4") : m_currentModel->GetCurrentEpisodeName();
    if (episode.empty())
        Output::ErrorMsg("Could not mark the current episode finished, no current episode found");
    // This also stops a repeated call, since the first one has already moved the state from
    // kInProgress to kFinished.
    if (m_currentModel->GetEpisodeStateByName(episode) != EpisodePlaythroughModel::eEpisodePlayState::kInProgress)
    {
        Output::ErrorMsg("Could not mark the current episode finished, episode is not currently in progress.");
        return;
    }
    CallRecorder::Record("GameStateManager.FinishCurrentEpisode");
    m_currentModel->SetEpisodeStateByName(episode, EpisodePlaythroughModel::eEpisodePlayState::kFinished);
    // The state is changed before this call so that the save it starts contains the finished
    // episode. For epNumber 2 the identifier is "Episode2End".
    SceneCheckpointCurrentModel(fmt::format("Episode{0}End", epNumber), std::string(), true, false);
    GameMaster* master = GameMaster::Instance();
    // The level is unloaded before the menu is requested, and after the checkpoint has been taken
    // from the running scene.
    if (master != nullptr && master->m_levelManager)
        master->m_levelManager->UnloadCurrentLevel(false);
    if (GameDataManager* catalogue = Catalogue())
        catalogue->LoadCurrentMenu();
}

// ------------------------------------------------------------------------------------ checkpoints

bool GameStateManager::ModelLoaded() const { return m_currentModel && (m_dataLoaded || m_initialDataLoaded); }

void GameStateManager::CheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool goToNext)
{
    if (!ModelLoaded())
        return;
    // Raised before any work starts. Each way out from here leaves the lowering to a callback: the
    // checkpoint's own completion, or that of the save already running.
    m_waitingForCheckpoint = true;
    BrimorRuntimeLevelBasedOperationsManager::PerformCheckpoint();
    const bool saveReady = CheckCurrentModelForSaveReadiness();
    if (m_currentModel->IsLocked())
    {
        // The running save's completion clears the waiting flag.
        Output::WarningMsg("GameStateManager.CheckpointCurrentModel: could not perform the checkpoint because the model is locked for serialization");
        return;
    }
    // When saving is possible, the completion goes on to write the slot. Otherwise the checkpoint
    // is still made in the model, and the completion merely lowers the flag.
    if (saveReady)
        m_currentModel->CheckpointCurrentModel(identifier, nodeUID, goToNext, [this] { ModelCheckpointCompleted(); });
    else
        m_currentModel->CheckpointCurrentModel(identifier, nodeUID, goToNext, [this] { m_waitingForCheckpoint = false; });
}

void GameStateManager::ModelCheckpointCompleted()
{
    // Lowered before the save starts; FinishSave raises it again for a short while when that save
    // is done. SaveCurrentModel repeats the readiness test, because conditions may have changed
    // since the checkpoint was requested.
    m_waitingForCheckpoint = false;
    SaveCurrentModel(false);
}

void GameStateManager::SceneCheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool updateCollectable, bool startEpisode)
{
    if (!ModelLoaded())
        return;
    m_waitingForCheckpoint = true;
    if (m_currentModel->IsLocked())
        Output::WarningMsg("GameStateManager.SceneCheckpointCurrentModel: could not perform the checkpoint because the model is locked for serialization");
    else
        m_currentModel->SceneCheckpointCurrentModel(identifier, nodeUID, updateCollectable, startEpisode);
    const bool saveReady = CheckCurrentModelForSaveReadiness();
    // The scene checkpoint takes no completion callback, so the flag is raised and lowered within
    // this one call, unlike in CheckpointCurrentModel.
    m_waitingForCheckpoint = false;
    if (saveReady)
        SaveCurrentModel(false);
}

bool GameStateManager::CurrentModelHasCheckpoint(std::string_view identifier) const { return ModelLoaded() && m_currentModel->HasCheckpoint(identifier); }

std::optional<std::string> GameStateManager::GetLastCheckpointIdentifier() const
{
    if (!ModelLoaded())
        return std::nullopt;
    return m_currentModel->GetCurrentCheckpointIdentifier();
}

void GameStateManager::LoadSceneCheckpoint(std::string_view identifier)
{
    if (!CheckCurrentModelForReadReadiness())
        return;
    // The test avoids building the text when nothing is being recorded.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("GameStateManager.LoadSceneCheckpoint " + std::string(identifier));
    m_currentModel->SetModelFromCheckpoint(identifier);
}

void GameStateManager::LoadLastCheckpoint(bool ignoreSceneDiscrepency)
{
    if (!CheckCurrentModelForReadReadiness())
        return;
    const GameStateModel& model = *m_currentModel;
    // Without a current checkpoint the model is left exactly as it was.
    if (!model.HasCurrentCheckpoint(false))
    {
        Output::WarningMsg("GameStateManager.LoadLastCheckpoint: No current checkpoint exists to be loaded");
        return;
    }
    CallRecorder::Record("GameStateManager.LoadLastCheckpoint");
    m_currentModel->SetModelFromLastCheckpoint(ignoreSceneDiscrepency);
}

void GameStateManager::SetGraphFromModel()
{
    if (CheckCurrentModelForReadReadiness())
        m_currentModel->SetGraphFromModel();
}

// A null conditional counts as not met, so lists with empty entries can be evaluated.
bool GameStateManager::EvaluateConditional(FWConditionalCommand* conditional) const
{
    return conditional != nullptr && conditional->InternalEvaluate(m_currentModel.get());
}

// List order is priority: the first condition that holds wins and the rest are not evaluated. For
// the results false, null, true, true the third entry is returned; null means that none held.
FWConditionalCommand* GameStateManager::EvaluateMultipleConditionals(const std::vector<FWConditionalCommand*>& conditionals) const
{
    for (FWConditionalCommand* conditional : conditionals)
        if (EvaluateConditional(conditional))
            return conditional;
    return nullptr;
}

// The evaluating methods above do not call Consume themselves, so a caller that acts on a
// conditional has to consume it as a separate step.
void GameStateManager::ConsumeConditional(FWConditionalCommand* conditional) const
{
    if (conditional != nullptr)
        conditional->Consume();
}

// The const covers the manager and not the model behind its pointer, which the command receives in
// modifiable form.
void GameStateManager::ExecuteCommand(FWExecutableCommand* command) const
{
    if (command != nullptr)
        command->Do(m_currentModel.get());
}
