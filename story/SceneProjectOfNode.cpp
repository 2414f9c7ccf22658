/*
 * Finds the scene project of a graph node by two routes, the node's owning project first and its
 * graph's parent second.
 */
#include "story/SceneProjectOfNode.h"

#include "story/EditableDataGraph.h"
#include "storydata/SceneProject.h"

namespace PlotloomData::GraphObjects {

SceneProject* SceneProjectOfNode(const DataEditor::Graph::EditableDataObjectGraphed& node)
{
    // An owning project of another type gives none from the cast, so the search goes on to the
    // graph.
    if (auto* owner = QuorvEngine::AsRegistered<SceneProject>(node.m_owningProject))
        return owner;
    return node.containingGraph != nullptr ? QuorvEngine::AsRegistered<SceneProject>(node.containingGraph->parent) : nullptr;
}

}  // namespace PlotloomData::GraphObjects
