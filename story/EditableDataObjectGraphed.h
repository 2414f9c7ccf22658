#pragma once

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {
class ModeObject;
}

namespace DataEditor::Graph {

class EditableDataGraph;

// One node of a scene's story graph: the mode object it plays and the graph that lists it. Both are
// references to objects the project owns. The rest of the node protocol (enter, update, exit) and the
// connections built at load join it with the story graph.
class EditableDataObjectGraphed : public EditableDataObject
{
    QUORV_TYPE(EditableDataObjectGraphed, EditableDataObject)

public:
    ModeObject* modeObject = nullptr;
    EditableDataGraph* containingGraph = nullptr;

    // Whether continuous play passes through this node without entering it.
    virtual bool SkipNode() { return false; }
    // The node the graph goes on to from here, or none; with consume, single-use conditions of the
    // connection taken are used up, without it the answer is a look-ahead. Until the connections are
    // walked there is none.
    virtual EditableDataObjectGraphed* GetNext(bool /*consume*/) { return nullptr; }
};

}  // namespace DataEditor::Graph
