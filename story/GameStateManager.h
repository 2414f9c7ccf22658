#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/events/Event.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"

// Owner of the current game-state model and the save slot it belongs to. A plain object owned by
// the game master.
class GameStateManager
{
public:
    static constexpr std::string_view c_initialDataFile = "/Data/InitialData.et.bytes";

    GameStateManager();
    ~GameStateManager();

    // Resets the game state from the initial story data and asks the catalogue for the variables a
    // checkpoint leaves alone; the slot handling joins it later.
    void Initialize();
    // Reads the initial story data and gives the current model one state per story variable, at its
    // initial value. False (logged) when the data cannot be read.
    bool ResetGameState();
    // Loads the bonus-episode record of a save slot (the current slot when negative) and reconciles
    // it with the model; the bonus episode comes with the save system.
    void LoadAndReconcileEbbmarkData(int32_t slot);

    // ---- checkpoints ----
    // True when a current model exists, its data is loaded and it holds a checkpoint of that name.
    bool CurrentModelHasCheckpoint(std::string_view identifier) const;
    // Restores the model from the scene checkpoint of that name, when the model is ready to be read.
    void LoadSceneCheckpoint(std::string_view identifier);
    // Restores the model from the current checkpoint; without one it warns and changes nothing.
    void LoadLastCheckpoint(bool ignoreSceneDiscrepency);

    GameStateModel* GetCurrentModel() const { return m_currentModel.get(); }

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

    const StoryExport* initialData() const { return m_initialData.get(); }
    bool initialDataLoaded() const { return m_initialData != nullptr; }

    int32_t m_currentSlot = 1;
    std::unique_ptr<GameStateModel> m_currentModel;

private:
    // The story's definitions; the model's variable states point into it.
    std::unique_ptr<StoryExport> m_initialData;
};
