/*
 * When the timeline starts the marker, checkpoints the game state under the marker's identifier,
 * together with the id of the current graph node. Each early return leaves the state without a new
 * checkpoint.
 */
#include "story/CheckpointMarker.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CheckpointMarker, "PlotloomData.CheckpointMarker", DataEditor::MarkerEvent)
{
    type.Field("identifier", &CheckpointMarker::identifier);
    type.Field("evaluateForNextNode", &CheckpointMarker::evaluateForNextNode);
}

void CheckpointMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    GameMaster* master = GameMaster::Instance();
    GameStateManager* manager = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    if (manager == nullptr)
        return;
    if (manager->CurrentModelHasCheckpoint(identifier))
    {
        CommonTools::Output::Msg(fmt::format(
            "CheckpointMarker: Current game state already has checkpoint data matching the identifier {0}, this data is not being overwritten",
            identifier));
        return;
    }
    // Neither an unnamed marker nor collectable mode takes a checkpoint; a missing mode manager
    // counts as not being in that mode.
    if (identifier.empty() || (master->m_gameModeManager && master->m_gameModeManager->collectableMode))
        return;
    CommonTools::Output::Msg("Checkpointing Game: " + identifier);
    // Without a graph manager or a current node the id stays empty, and a CheckpointModel with an
    // empty id yields no node to resume at.
    const DataEditor::Graph::EditableDataObjectGraphed* current = master->m_graphManager ? master->m_graphManager->CurrentGraphNode() : nullptr;
    manager->CheckpointCurrentModel(identifier, current != nullptr ? current->uniqueId : std::string(), evaluateForNextNode);
}

}  // namespace PlotloomData
