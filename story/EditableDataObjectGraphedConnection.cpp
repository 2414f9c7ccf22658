/*
 * Tells the graph walk whether a connection may be taken, by asking the game state manager about
 * its condition.
 */
#include "story/EditableDataObjectGraphedConnection.h"

#include "story/EditableDataObjectGraphed.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"

namespace DataEditor::Graph {

QUORV_REGISTER_TYPE(EditableDataObjectGraphedConnection, "DataEditor.Graph.EditableDataObjectGraphedConnection",
                    EditableDataObject)
{
    type.Field("fromProp", &EditableDataObjectGraphedConnection::fromProp);
    type.Field("from", &EditableDataObjectGraphedConnection::from);
    type.Field("toProp", &EditableDataObjectGraphedConnection::toProp);
    type.Field("to", &EditableDataObjectGraphedConnection::to);
    type.Field("conditional", &EditableDataObjectGraphedConnection::conditional);
}

void EditableDataObjectGraphedConnection::PostLoadLate()
{
    EditableDataObject::PostLoadLate();
    // The condition is owned by the connection and not listed in the graph, so its project is
    // passed on from here.
    if (conditional)
        conditional->m_owningProject = m_owningProject;
}

bool EditableDataObjectGraphedConnection::ConditionHolds() const
{
    if (!conditional)
        return true;
    const GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    // A missing game master or state manager counts as a failed condition, so a conditional
    // connection stays closed while an unconditional one has already returned true above.
    return state != nullptr && state->EvaluateConditional(conditional.get());
}

}  // namespace DataEditor::Graph
