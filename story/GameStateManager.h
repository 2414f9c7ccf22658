#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"

class FWConditionalCommand;
class FWExecutableCommand;

// Owner of the current game-state model and the save slot it belongs to. A plain object owned by
// the game master.
class CLoadedAsset;

class GameStateManager
{
public:
    static constexpr std::string_view INITIAL_DATA_EXTENSION = ".et.bytes";
    static constexpr std::string_view c_initialDataFile = "/Data/InitialData.et.bytes";
    static constexpr std::string_view c_currentSlotKey = "CurrentSaveSlot";

    GameStateManager();
    ~GameStateManager();

    // Start-up: the model's identity, slot 0 and the initial story data bound; the save slot follows
    // once the preferences are read.
    void Initialize();
    // Reads the initial story data and binds the model to it, then tells onModelLoaded; the model
    // stays unbound (logged) when the data cannot be read. At once, or through the asset loader,
    // whose completion is GameStateLoaded.
    void ResetGameState(bool async);
    bool GameStateLoaded(CLoadedAsset* asset, const std::any& parameter);
    // Binds the model to the data; the model counts as loaded from then on.
    void BuildFromStoryExport(StoryExport* data);
    // The stored slot becomes the current one; the slot loads once the save system knows its slots.
    void PreferencesInitialized();
    // Loads the current slot's save, or saves the fresh state into an empty slot.
    void LoadCurrentSlotAtStart();

    // ---- loading and saving ----
    // Starts loading a slot's save into the model; false (logged) when refused.
    bool LoadCurrentModel(int32_t saveNumber);
    void GameDataFinishedLoading();
    // Starts saving the current slot; false when refused. In episode 4, unless forced, only the
    // slot's bonus-episode record is saved.
    bool SaveCurrentModel(bool forceBaseGame);
    void SaveFinished();
    void SaveEbbmarkFinished();
    QuorvEngine::Routine CR_DelayedSaveUIClear(float delay);

    // ---- slots ----
    int32_t currentSlot() const { return m_currentSlot; }
    // Also stored as the preference "CurrentSaveSlot".
    void SetCurrentSaveSlot(int32_t slot);
    // The model is bound to the initial data and no slot load is under way.
    bool CurrentModelExists() const { return m_currentModel != nullptr && m_dataLoaded; }
    // Whether loads and checkpoint restores may read the model, and saves may write it; each refusal
    // says why.
    bool CheckCurrentModelForReadReadiness() const;
    bool CheckCurrentModelForSaveReadiness() const;

    // ---- resets and episodes ----
    // Binds the loaded model again to its initial data and refreshes the windows that show user data.
    void ResetStateToInitial();
    // For restarts from the menus: variables (but those checkpoints leave alone), owners, flags,
    // the objective and the named real values go back to the start, silently.
    void PerformSoftReset();
    // The number of finished episodes; 0 until the model is loaded.
    int32_t GetCompletedEpisodes();
    // The scene exit's end of an episode: an episode in progress becomes finished, its end checkpoint
    // "Episode{n}End" is taken and saved, and the level gives way to the episode's menu.
    void FinishCurrentEpisode(int32_t epNumber);

    // ---- named values ----
    void SetFloatValue(std::string_view key, float value);
    float GetFloatValue(std::string_view key, float defaultValue) const;
    // The fetched info-cast text of a language, or the localised default.
    std::string GetInfocastCache(std::string_view language) const;
    // Loads the bonus-episode record of a save slot (the current slot when negative) and reconciles
    // it with the model, when the model may be saved.
    void LoadAndReconcileEbbmarkData(int32_t slot);
    // Episode 4 as never played: its stored checkpoints and its current checkpoint go, and its state
    // becomes not played unless it is unavailable.
    void ClearOutE4Data();

    // ---- checkpoints ----
    // A mid-level checkpoint: the level-object log is copied, the model takes the checkpoint and,
    // when the model may be saved, saves. Refused, with a warning, while a save reads the model.
    void CheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool goToNext);
    // The end of a mid-level checkpoint that may save: the waiting flag goes and the model is saved.
    void ModelCheckpointCompleted();
    // A scene checkpoint, then a save when the model may be saved. Refused, with a warning, while a
    // save reads the model.
    void SceneCheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool updateCollectable, bool startEpisode);
    // True when the model is loaded and holds a checkpoint of that name (stored or current).
    bool CurrentModelHasCheckpoint(std::string_view identifier) const;
    // The active current checkpoint's identifier (empty without one); none unless the model is loaded.
    std::optional<std::string> GetLastCheckpointIdentifier() const;
    // Restores the model from the stored checkpoint of that name, when the model is ready to be read.
    void LoadSceneCheckpoint(std::string_view identifier);
    // Restores the model from the current checkpoint; without one it warns and changes nothing.
    void LoadLastCheckpoint(bool ignoreSceneDiscrepency);
    // Walks the story graph back to the current checkpoint, when the model is ready to be read.
    void SetGraphFromModel();

    GameStateModel* GetCurrentModel() const { return m_currentModel.get(); }

    // ---- story conditions, against the current model ----
    // False for none.
    bool EvaluateConditional(FWConditionalCommand* conditional) const;
    // The first condition, in order, that holds; none when none does.
    FWConditionalCommand* EvaluateMultipleConditionals(const std::vector<FWConditionalCommand*>& conditionals) const;
    // Nothing for none.
    void ConsumeConditional(FWConditionalCommand* conditional) const;
    // Runs the command against the current model (which may be none); nothing for none.
    void ExecuteCommand(FWExecutableCommand* command) const;

    // ---- change events, raised by the model ----
    // Calls the listeners when the model is the current one; otherwise reports the stray call.
    void InternalTriggerValueChanged(const GameStateModel* model, GameStateObjectModel* state);
    void InternalTriggerObjectiveChanged(const GameStateModel* model);
    void InternalTriggerFlagChanged(const GameStateModel* model, std::string_view flag, bool value);

    // A variable's value or an item's owner changed; the state, or while a save reads the model a
    // detached copy that carries the new value, lives only for the call.
    QuorvEngine::Event<GameStateObjectModel*> OnValueChange;
    // The current objective was set.
    QuorvEngine::Event<> OnObjectiveChange;
    // A flag was set (true) or cleared (false).
    QuorvEngine::Event<std::string_view, bool> OnFlagChange;
    // A loaded save was merged into the current model.
    static inline QuorvEngine::Event<> s_onModelLoadChanged;
    // The initial story data was bound.
    QuorvEngine::Event<> onModelLoaded;

    const StoryExport* initialData() const { return m_initialData.get(); }
    bool initialDataLoaded() const { return m_initialDataLoaded; }

    int32_t m_currentSlot = 1;
    std::unique_ptr<GameStateModel> m_currentModel;
    // Set once the initial data is bound; cleared while a slot load runs.
    bool m_dataLoaded = false;
    bool m_initialDataLoaded = false;
    // A checkpoint or a save is in progress, and for a while after each save; the save system
    // reports itself busy meanwhile.
    bool m_waitingForCheckpoint = false;

private:
    static constexpr float c_saveBusySeconds = 2.5f;

    // The model exists and holds data: bound to the initial data, or a slot loaded.
    bool ModelLoaded() const;

    // Before new initial data is read: refused (logged) while a save reads the model; otherwise the
    // current data's ids leave the registry for the new data's. Kept again when the read fails.
    bool ReleaseInitialDataIds();
    void KeepInitialDataIds();
    // The parsed initial data: its pointers resolved, bound, kept, and onModelLoaded told.
    void BindInitialData(std::unique_ptr<StoryExport> initial);
    // The save completion shared by both kinds of save: busy for a while, then the backup.
    void FinishSave(void (GameStateManager::*completion)(), void (*saveBackup)(int32_t slot));
    void SaveCurrentSlotAtStart();
    void LoadCurrentSlotAfterInitialModel();
    // Tells the catalogue once the model is in; no start-up path subscribes it.
    void CallLoadOnModelLoad();

    std::vector<EpisodePlaythroughModel*> m_cachedEpisodes;
    // The story's definitions; the model's variable states point into it.
    std::unique_ptr<StoryExport> m_initialData;
};
