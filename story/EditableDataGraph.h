#pragma once

#include "foundation/data/EditableDataObjectTreed.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/EditableDataObjectGraphedConnection.h"

#include <memory>
#include <vector>

namespace DataEditor::Graph {

// A scene's story graph: it owns its nodes and connections; entry and exit are references into the
// node list. Walking the graph joins it with the graph manager.
class EditableDataGraph : public EditableDataObjectTreed
{
    QUORV_TYPE(EditableDataGraph, EditableDataObjectTreed)

public:
    EditableDataObjectGraphed* graphEntry = nullptr;
    EditableDataObjectGraphed* graphExit = nullptr;
    std::vector<std::unique_ptr<EditableDataObjectGraphed>> graphNodes;
    std::vector<std::unique_ptr<EditableDataObjectGraphedConnection>> connections;
};

}  // namespace DataEditor::Graph
