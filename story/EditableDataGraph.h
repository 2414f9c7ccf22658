#pragma once

#include "foundation/data/EditableDataObjectTreed.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/EditableDataObjectGraphedConnection.h"

#include <memory>
#include <vector>

namespace DataEditor::Graph {

// A scene's story graph: it owns its nodes and connections; entry and exit are references into the
// node list. The graph manager walks it.
class EditableDataGraph : public EditableDataObjectTreed
{
    QUORV_TYPE(EditableDataGraph, EditableDataObjectTreed)

public:
    EditableDataObjectGraphed* graphEntry = nullptr;
    EditableDataObjectGraphed* graphExit = nullptr;
    std::vector<std::unique_ptr<EditableDataObjectGraphed>> graphNodes;
    std::vector<std::unique_ptr<EditableDataObjectGraphedConnection>> connections;

    // The tree's step, then the nodes' in order, then the connections'.
    void PostLoad(SceneObject* parentSceneNode) override;
    // Nodes and connections take the graph's owning project before their own late step.
    void PostLoadLate() override;
};

}  // namespace DataEditor::Graph
