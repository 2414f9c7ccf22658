/*
 * Walks one node of a story graph: entering and leaving it, and choosing the node before or after
 * it. PostLoad derives the input and output lists from the containing graph's connections, and
 * GetNext tries the outputs in that same order, so the graph's list order decides which way wins.
 */
#include "story/EditableDataObjectGraphed.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataGraph.h"
#include "story/EditableDataObjectGraphedConnection.h"
#include "story/GameStateManager.h"
#include "story/SceneExitGraphObject.h"
#include "storydata/ModeObject.h"

namespace DataEditor::Graph {

QUORV_REGISTER_TYPE(EditableDataObjectGraphed, "DataEditor.Graph.EditableDataObjectGraphed", EditableDataObject)
{
    type.Abstract();
    type.Field("modeObject", &EditableDataObjectGraphed::modeObject);
    type.Field("containingGraph", &EditableDataObjectGraphed::containingGraph);
}

namespace {

void RemoveFirst(EditableDataObjectGraphed::ConnectionList& list, EditableDataObjectGraphedConnection* connection)
{
    if (auto found = std::find(list.begin(), list.end(), connection); found != list.end())
        list.erase(found);
}

}  // namespace

std::string EditableDataObjectGraphed::Describe() const
{
    return nodeName + ", mode object: " + (modeObject != nullptr ? modeObject->nodeName : std::string("null"));
}

bool EditableDataObjectGraphed::Enter(EditableDataObjectGraphed* previous)
{
    // Stored first, so that GetPrevious already answers with the new node while the mode object is
    // enabled and OnEnter runs.
    m_previousObject = previous;
    if (modeObject != nullptr)
        modeObject->Enable(true, nullptr);
    return OnEnter();
}

void EditableDataObjectGraphed::Exit()
{
    if (modeObject != nullptr)
        modeObject->Enable(false, nullptr);
    OnExit();
}

EditableDataObjectGraphed* EditableDataObjectGraphed::GetNext(bool consume)
{
    using Output = CommonTools::Output;
    if (outputConnections.empty())
    {
        // Running out of connections is normal for a scene exit; on other nodes it is reported.
        // Both answer null.
        if (QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SceneExitGraphObject>(this) == nullptr)
            Output::ErrorMsg("Error in Graph Traversal: no exits for current graph node: " + Describe());
        return nullptr;
    }
    for (EditableDataObjectGraphedConnection* connection : outputConnections)
    {
        // A connection without a target is passed over even when its condition holds.
        if (connection == nullptr || connection->to == nullptr || !connection->ConditionHolds())
            continue;
        // Only the winning connection's condition is used up; those that failed before it stay
        // untouched.
        if (consume && connection->conditional)
            if (GameStateManager* state = GameMaster::States())
                state->ConsumeConditional(connection->conditional.get());
        return connection->to;
    }
    // The story never stalls on a failing set of conditions: the last way out is taken regardless.
    Output::ErrorMsg("Error in Graph Traversal: no valid exits for current game state leaveing graph node: " + Describe());
    // With outputs A, B and C whose conditions all fail, C's target is returned and C's condition
    // is not consumed, even when consume is set. The result is still null if the last connection
    // has no target.
    EditableDataObjectGraphedConnection* last = outputConnections.back();
    return last != nullptr ? last->to : nullptr;
}

EditableDataObjectGraphed* EditableDataObjectGraphed::GetPrevious()
{
    if (m_previousObject != nullptr)
        return m_previousObject;
    // Reached when the node was not entered from another one, for example when a walk starts here.
    for (EditableDataObjectGraphedConnection* connection : inputConnections)
        if (connection != nullptr && connection->from != nullptr)
            return connection->from;
    return nullptr;
}

void EditableDataObjectGraphed::AddInputConnection(EditableDataObjectGraphedConnection* connection)
{
    inputConnections.push_back(connection);
}

void EditableDataObjectGraphed::AddOutputConnection(EditableDataObjectGraphedConnection* connection)
{
    outputConnections.push_back(connection);
}

void EditableDataObjectGraphed::RemoveInputConnection(EditableDataObjectGraphedConnection* connection)
{
    RemoveFirst(inputConnections, connection);
}

void EditableDataObjectGraphed::RemoveOutputConnection(EditableDataObjectGraphedConnection* connection)
{
    RemoveFirst(outputConnections, connection);
}

void EditableDataObjectGraphed::PostLoad(SceneObject* parentSceneNode)
{
    EditableDataObject::PostLoad(parentSceneNode);
    // Cleared first, so a second load does not list each connection twice.
    inputConnections.clear();
    outputConnections.clear();
    if (containingGraph == nullptr)
        return;
    for (const auto& connection : containingGraph->connections)
    {
        if (!connection)
            continue;
        // Two separate tests: a connection from a node to itself belongs in both lists.
        if (connection->to == this)
            inputConnections.push_back(connection.get());
        if (connection->from == this)
            outputConnections.push_back(connection.get());
    }
}

}  // namespace DataEditor::Graph
