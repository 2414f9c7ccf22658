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

}  // namespace DataEditor::Graph
