/*
 * Sends the story graph from this node to the entry node of another loaded scene project. GetNext
 * does the lookup, and OnEnter runs it once to set foundProject, which ShouldExit then reads.
 * Skipping the node runs the same entry work, so both routes leave the same state behind.
 */
#include "story/JumpToProjectGraphObject.h"

#include "camera/CameraInstance.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "screens/FreeRoamWindow.h"
#include "story/EditableDataGraph.h"
#include "story/SceneEntryGraphObject.h"
#include "story/SceneProjectOfNode.h"
#include "storydata/SceneProject.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(JumpToProjectGraphObject, "PlotloomData.GraphObjects.JumpToProjectGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("ProjectNameKey", &JumpToProjectGraphObject::ProjectNameKey);
    type.Field("SkipCheckpoint", &JumpToProjectGraphObject::SkipCheckpoint);
}

DataEditor::Graph::EditableDataObjectGraphed* JumpToProjectGraphObject::GetNext(bool consume)
{
    GameMaster* master = GameMaster::Instance();
    LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    // The search needs a scene project above this node and a loaded level; otherwise the node's
    // own connections decide.
    if (SceneProjectOfNode(*this) != nullptr && levels != nullptr && levels->CurrentLoadedLevel() != nullptr)
        for (SceneProject* project : levels->GetLoadedSceneProjects())
        {
            if (project == nullptr || !QuorvEngine::EqualsIgnoreCase(project->nodeName, ProjectNameKey))
                continue;
            DataEditor::Graph::EditableDataGraph* graph = project->SceneGraph();
            // The first name match settles the result: if that project has no graph or no entry
            // node, the answer is null, with no fallback to the output connections.
            return graph != nullptr ? graph->graphEntry : nullptr;
        }
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

bool JumpToProjectGraphObject::OnEnter()
{
    // Looks ahead without consuming conditions. A node reached through the fallback connections
    // counts as found too.
    foundProject = GetNext(false) != nullptr;
    if (foundProject)
    {
        CommonTools::Output::Msg("Jumping to project " + ProjectNameKey);
        CameraInstance::m_sceneTransition = true;
    }
    else
        CommonTools::Output::ErrorMsg("Could not find project in level bundle matching key: " + ProjectNameKey);
    FreeRoamWindow::RemoveAllTriggers();
    // The flag is only ever set here, so a node with SkipCheckpoint off leaves an earlier request
    // standing.
    if (SkipCheckpoint)
        SceneEntryGraphObject::s_skipCheckpointLogic = true;
    return true;
}

void JumpToProjectGraphObject::OnNodeSkipped()
{
    DataEditor::Graph::EditableDataObjectGraphed::OnNodeSkipped();
    OnEnter();
}

}  // namespace PlotloomData::GraphObjects
