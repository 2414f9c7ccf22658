/*
 * Handles the arrival in a scene project: it starts the preload of the next level and then
 * restores or takes the scene checkpoint. OnNodeSkipped leads into OnEnter, so both ways through
 * the node do the same work. CheckpointIdentifier gives the key under which the game state is
 * asked for a checkpoint and under which a new one is stored, so the two must keep using the same
 * text. The static skip flag holds for one entry only.
 */
#include "story/SceneEntryGraphObject.h"

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/InventoryWindow.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/EditableDataGraph.h"
#include "story/GameStateManager.h"
#include "story/JumpToProjectGraphObject.h"
#include "story/SceneExitGraphObject.h"
#include "story/SceneProjectOfNode.h"
#include "storydata/LevelObject.h"
#include "storydata/SceneProject.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SceneEntryGraphObject, "PlotloomData.GraphObjects.SceneEntryGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("enterScene", &SceneEntryGraphObject::enterScene);
}

bool SceneEntryGraphObject::SkipNode()
{
    GameMaster* master = GameMaster::Instance();
    // While a level is loading, or with no level manager to ask, the node is entered in the normal
    // way.
    if (master == nullptr || !master->m_levelManager || master->m_levelManager->LoadInProgress())
        return false;
    DataEditor::Graph::EditableDataObjectGraphed* previous = GetPrevious();
    return QuorvEngine::AsRegistered<JumpToProjectGraphObject>(previous) != nullptr || QuorvEngine::AsRegistered<SceneExitGraphObject>(previous) != nullptr;
}

void SceneEntryGraphObject::OnNodeSkipped()
{
    DataEditor::Graph::EditableDataObjectGraphed::OnNodeSkipped();
    OnEnter();
}

std::string SceneEntryGraphObject::CheckpointIdentifier() const
{
    GameMaster* master = GameMaster::Instance();
    const GameDataManager* catalogue = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    std::string identifier = catalogue != nullptr && catalogue->currentScene != nullptr ? catalogue->currentScene->nodeName : std::string();
    SceneProject* project = SceneProjectOfNode(*this);
    SceneProject* first = master != nullptr && master->m_levelManager ? master->m_levelManager->GetFirstLoadedScene() : nullptr;
    // The first loaded project uses the scene name alone. With scene "E1_S02", a later project
    // "Harbor_B.dpf" has its extension at index 8, so the letter at index 7 makes "E1_S02B".
    if (project != nullptr && project != first)
    {
        // A name without ".dpf", or starting with it, has no letter to add.
        const size_t extension = project->nodeName.rfind(".dpf");
        if (extension != std::string::npos && extension > 0)
            identifier += project->nodeName[extension - 1];
    }
    return identifier;
}

bool SceneEntryGraphObject::OnEnter()
{
    GameMaster* master = GameMaster::Instance();
    LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    SceneProject* owner = QuorvEngine::AsRegistered<SceneProject>(m_owningProject);
    SceneProject* first = levels != nullptr ? levels->GetFirstLoadedScene() : nullptr;
    // Done ahead of the mode checks, so it happens in collectable mode too.
    BrimorRuntimeLevelBasedOperationsManager::PerformCheckpoint();
    // Ends the transition that a scene exit announces when it leads on to another node.
    CameraInstance::m_sceneTransition = false;

    // Collectable mode neither preloads the next level nor reads or writes scene checkpoints.
    if (master != nullptr && !(master->m_gameModeManager && master->m_gameModeManager->collectableMode))
    {
        // Only the entry of the last loaded project starts the preload, while the player still has
        // that project to play through.
        if (owner != nullptr && levels != nullptr && owner == levels->GetLastLoadedScene() && containingGraph != nullptr)
            if (auto* exit = QuorvEngine::AsRegistered<SceneExitGraphObject>(containingGraph->graphExit))
                exit->PreLoad();
        GameStateManager* manager = master->m_gameStateManager.get();
        if (!s_skipCheckpointLogic && manager != nullptr)
        {
            // This decides between three cases: a stored checkpoint is restored by the first
            // project, a missing one is taken by any project, and a stored one met by a later
            // project is left alone.
            const bool firstProject = SceneProjectOfNode(*this) == first;
            const std::string identifier = CheckpointIdentifier();
            const bool hasCheckpoint = manager->CurrentModelHasCheckpoint(identifier);
            if (hasCheckpoint && firstProject)
            {
                manager->SetGraphFromModel();
                // The item textures are refreshed after the model is applied, so the inventory
                // does not keep those from before it.
                if (CWindowManager* windows = CWindowManager::WindowManager())
                    if (auto* inventory = windows->GetWindow<InventoryWindow>(InventoryWindow::c_windowName))
                        inventory->RefreshItemTextures();
            }
            else if (!hasCheckpoint)
                manager->SceneCheckpointCurrentModel(identifier, uniqueId, firstProject, true);
        }
    }
    // Cleared outside the branches, so a skip that was set for this entry cannot carry over to the
    // next, even in collectable mode.
    s_skipCheckpointLogic = false;
    return true;
}

}  // namespace PlotloomData::GraphObjects
