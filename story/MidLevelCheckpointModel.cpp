/*
 * Builds and reads back the checkpoint the game resumes from. One factory takes a new snapshot and
 * records the visited graph nodes; the other accepts a finished snapshot for a scene start and
 * clears them. Nodes are kept as unique ids, not pointers, and are looked up in the object
 * registry when asked for. Both factories reuse the caller's current object if there is one.
 */
#include "story/MidLevelCheckpointModel.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/GraphManager.h"

QUORV_REGISTER_TYPE(MidLevelCheckpointModel, "MidLevelCheckpointModel", DataEditor::EditableDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    type.Field("stateCheckpoint", &MidLevelCheckpointModel::stateCheckpoint);
    type.Field("hasMidLevelData", &MidLevelCheckpointModel::hasMidLevelData);
    type.Field("currentEpisode", &MidLevelCheckpointModel::currentEpisode);
    type.Field("currentScene", &MidLevelCheckpointModel::currentScene);
    type.Field("visitedNodes", &MidLevelCheckpointModel::visitedNodes);
    type.Field("goToNext", &MidLevelCheckpointModel::goToNext);
}

using DataEditor::Graph::EditableDataObjectGraphed;

namespace {

// Sets current to a raw pointer to the new object and hands its ownership to the caller. The
// caller must keep the returned pointer, or current is left dangling; a null return means the
// existing object stays in use.
std::unique_ptr<MidLevelCheckpointModel> MadeIfNone(MidLevelCheckpointModel*& current)
{
    if (current != nullptr)
        return nullptr;
    auto made = std::make_unique<MidLevelCheckpointModel>();
    current = made.get();
    return made;
}

}  // namespace

std::unique_ptr<MidLevelCheckpointModel> MidLevelCheckpointModel::MakeMidLevelCheckpointModel(MidLevelCheckpointModel*& current,
                                                                                              const GameStateModel& model,
                                                                                              const std::string& nodeUID,
                                                                                              const std::string& identifier)
{
    // Has to come first, because the lines below dereference current.
    std::unique_ptr<MidLevelCheckpointModel> made = MadeIfNone(current);
    // The identifier goes in before the node id, the reverse of this method's parameters; both are
    // strings, so the compiler would not notice a swap. Episode and scene are not touched, so a
    // reused object keeps its earlier ones.
    current->stateCheckpoint = std::make_unique<CheckpointModel>(model, identifier, nodeUID);
    current->BuildMidLevelData();
    return made;
}

std::unique_ptr<MidLevelCheckpointModel> MidLevelCheckpointModel::MakeMidLevelCheckpointModel(MidLevelCheckpointModel*& current,
                                                                                              std::unique_ptr<CheckpointModel> snapshot,
                                                                                              const std::string& episode,
                                                                                              const std::string& scene)
{
    std::unique_ptr<MidLevelCheckpointModel> made = MadeIfNone(current);
    current->stateCheckpoint = std::move(snapshot);
    current->currentScene = scene;
    current->currentEpisode = episode;
    // A reused object may still hold nodes from a mid-level checkpoint, which do not belong to a
    // scene start.
    current->ClearMidLevelData();
    return made;
}

bool MidLevelCheckpointModel::BuildMidLevelData()
{
    visitedNodes.clear();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_graphManager)
        for (const EditableDataObjectGraphed* node : master->m_graphManager->m_visitedGraphObjects)
            if (node != nullptr)
                visitedNodes.push_back(node->uniqueId);
    // Set even when no node was recorded, so true does not promise a non-empty visitedNodes.
    hasMidLevelData = true;
    return true;
}

void MidLevelCheckpointModel::ClearMidLevelData()
{
    visitedNodes.clear();
    hasMidLevelData = false;
}

EditableDataObjectGraphed* MidLevelCheckpointModel::GetGraphNodeFromStoredUID() const
{
    return stateCheckpoint ? stateCheckpoint->GetGraphNodeFromStoredUID() : nullptr;
}

std::vector<EditableDataObjectGraphed*> MidLevelCheckpointModel::GetVisitedGraphNodes() const
{
    std::vector<EditableDataObjectGraphed*> nodes;
    // The result can be shorter than visitedNodes, so positions in the two lists need not match.
    for (const std::string& id : visitedNodes)
        if (auto* node = DataEditor::EditableDataObjectManager::GetRegisteredObject<EditableDataObjectGraphed>(id))
            nodes.push_back(node);
    return nodes;
}
