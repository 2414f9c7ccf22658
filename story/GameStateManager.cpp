#include "story/GameStateManager.h"

#include <string>

#include "engine/platform/Application.h"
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
    ResetGameState();
    // The model keeps the graffiti variables out of checkpoints; the catalogue remembers the request
    // when it has not been read yet.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameDataManager)
        master->m_gameDataManager->InitIgnoreList();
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
    if (!m_currentModel)
        m_currentModel = std::make_unique<GameStateModel>();
    m_currentModel->variables.clear();
    for (const std::unique_ptr<StoryVariable>& definition : initial->variables)
    {
        if (!definition)
            continue;
        auto state = std::make_unique<GameStateVariableModel>();
        state->objectName = definition->objectName;
        state->storyVariable = definition.get();
        state->currentValue = definition->initialValue;
        m_currentModel->variables.push_back(std::move(state));
    }
    m_initialData = std::move(initial);
    return true;
}

void GameStateManager::LoadAndReconcileEbbmarkData(int32_t /*slot*/) { CallRecorder::Record("GameStateManager.LoadAndReconcileEbbmarkData"); }

// ------------------------------------------------------------------------------------ checkpoints
// Which state a checkpoint restores, and which variables it leaves alone, comes with the story graph;
// so far these find the checkpoint and note the request.

float GameStateManager::GetFloatValue(std::string_view key, float defaultValue) const
{
    if (!CurrentModelExists())
    {
        CommonTools::Output::Msg("GameStateManager.GetFloatValue: Cannot get float because the current model does not exist");
        return defaultValue;
    }
    auto it = m_currentModel->floatValuesDict.find(std::string(key));
    return it != m_currentModel->floatValuesDict.end() ? it->second : defaultValue;
}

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
