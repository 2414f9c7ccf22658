#pragma once

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {
class ModeObject;
}

namespace DataEditor::Graph {

class EditableDataGraph;

// One node of a scene's story graph: the mode object it plays and the graph that lists it. Both are
// references to objects the project owns. The node protocol (enter, update, exit, next) and the
// connections built at load join it with the story graph.
class EditableDataObjectGraphed : public EditableDataObject
{
    QUORV_TYPE(EditableDataObjectGraphed, EditableDataObject)

public:
    ModeObject* modeObject = nullptr;
    EditableDataGraph* containingGraph = nullptr;
};

}  // namespace DataEditor::Graph
