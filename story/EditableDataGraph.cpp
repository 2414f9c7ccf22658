/*
 * Passes the two load steps down from a story graph to the nodes and connections it owns. Null
 * entries in either list are skipped.
 */
#include "story/EditableDataGraph.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Graph {

QUORV_REGISTER_TYPE(EditableDataGraph, "DataEditor.Graph.EditableDataGraph", EditableDataObjectTreed)
{
    type.Field("graphEntry", &EditableDataGraph::graphEntry);
    type.Field("graphExit", &EditableDataGraph::graphExit);
    type.Field("graphNodes", &EditableDataGraph::graphNodes);
    type.Field("connections", &EditableDataGraph::connections);
}

void EditableDataGraph::PostLoad(SceneObject* parentSceneNode)
{
    EditableDataObjectTreed::PostLoad(parentSceneNode);
    // Each node builds its connection lists here from this graph's list, reading the from and to
    // pointers, so those must be set by now.
    for (const auto& node : graphNodes)
        if (node)
            node->PostLoad(parentSceneNode);
    for (const auto& connection : connections)
        if (connection)
            connection->PostLoad(parentSceneNode);
}

void EditableDataGraph::PostLoadLate()
{
    EditableDataObjectTreed::PostLoadLate();
    for (const auto& node : graphNodes)
        if (node)
        {
            // The project goes in before the late step, because a connection's late step hands it
            // on to its condition.
            node->m_owningProject = m_owningProject;
            node->PostLoadLate();
        }
    for (const auto& connection : connections)
        if (connection)
        {
            connection->m_owningProject = m_owningProject;
            connection->PostLoadLate();
        }
}

}  // namespace DataEditor::Graph
