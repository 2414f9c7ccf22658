#include "story/GameStateManager.h"

#include <string>

#include "engine/platform/Application.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"

using CommonTools::Output;

GameStateManager::GameStateManager() : m_currentModel(std::make_unique<GameStateModel>())
{
    CallRecorder::Record("new GameStateManager");
}

// The model goes first: its variable states point into the initial data.
GameStateManager::~GameStateManager() { m_currentModel.reset(); }

void GameStateManager::Initialize()
{
    CallRecorder::Record("GameStateManager.Initialize");
    // Saves name the model by its unique id, so it gets one before anything can save it.
    if (m_currentModel && m_currentModel->uniqueId.empty())
    {
        m_currentModel->GenerateUniqueId();
        DataEditor::EditableDataObjectManager::RegisterObject(m_currentModel.get());
    }
    ResetGameState();
}

bool GameStateManager::ResetGameState()
{
    const std::string path = QuorvEngine::Application::streamingAssetsPath() + std::string(c_initialDataFile);
    std::optional<std::string> text = GameDataManager::LoadDataFile(path);
    if (!text)
        return false;
    std::unique_ptr<StoryExport> initial = DataEditor::JsonSerializer::DeserializeJsonObject<StoryExport>(*text);
    if (!initial)
    {
        Output::ErrorMsg("GameStateManager - the initial story data is not a story export: " + path);
        return false;
    }
    // The model's states point into the data they were bound to, so it is kept while a save reads the
    // model and the model cannot let go of it.
    if (m_currentModel && m_currentModel->IsLocked())
    {
        Output::WarningMsg("GameStateManager - the game state is not reset while a save reads it");
        return false;
    }
    // The items' initial owners are characters of the same data, named by unique id.
    initial->PostLoad(nullptr);
    DataEditor::EditableDataObjectManager::FixupPointers();
    if (!m_currentModel)
        m_currentModel = std::make_unique<GameStateModel>();
    // The model lets go of the old data's definitions before they go.
    m_currentModel->Bind(initial.get());
    m_initialData = std::move(initial);
    return true;
}

// ------------------------------------------------------------------------------------------ events

void GameStateManager::InternalTriggerValueChanged(const GameStateModel* model, GameStateObjectModel* state)
{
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

void GameStateManager::LoadAndReconcileEbbmarkData(int32_t /*slot*/) { CallRecorder::Record("GameStateManager.LoadAndReconcileEbbmarkData"); }

// ------------------------------------------------------------------------------------ checkpoints
// Which state a checkpoint restores, and which variables it leaves alone, comes with the story graph;
// so far these find the checkpoint and note the request.

bool GameStateManager::CurrentModelHasCheckpoint(std::string_view identifier) const
{
    return m_currentModel && initialDataLoaded() && m_currentModel->HasCheckpoint(identifier);
}

void GameStateManager::LoadSceneCheckpoint(std::string_view identifier)
{
    if (!m_currentModel || !initialDataLoaded())
        return;
    CallRecorder::Record("GameStateManager.LoadSceneCheckpoint " + std::string(identifier));
}

void GameStateManager::LoadLastCheckpoint(bool /*ignoreSceneDiscrepency*/)
{
    if (!m_currentModel || !initialDataLoaded())
        return;
    if (!m_currentModel->currentCheckpoint)
    {
        Output::WarningMsg("GameStateManager.LoadLastCheckpoint: No current checkpoint exists to be loaded");
        return;
    }
    CallRecorder::Record("GameStateManager.LoadLastCheckpoint");
}
