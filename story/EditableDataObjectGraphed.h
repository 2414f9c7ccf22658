#pragma once

#include <vector>

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {
class ModeObject;
}

namespace DataEditor::Graph {

class EditableDataGraph;
class EditableDataObjectGraphedConnection;

// One node of a scene's story graph: the mode object it plays, the graph that lists it and the
// connections in and out of it (built at load from the graph's list, in its order). All of them are
// references to objects the project owns. The graph manager drives the node through the protocol:
// enter (or skip), polled each frame, exit, and the choice of the next node.
class EditableDataObjectGraphed : public EditableDataObject
{
    QUORV_TYPE(EditableDataObjectGraphed, EditableDataObject)

public:
    using ConnectionList = std::vector<EditableDataObjectGraphedConnection*>;

    ModeObject* modeObject = nullptr;
    EditableDataGraph* containingGraph = nullptr;
    ConnectionList inputConnections;
    ConnectionList outputConnections;
    // The node this one was last entered from; kept after the exit.
    EditableDataObjectGraphed* m_previousObject = nullptr;

    // Remembers the previous node, enables the mode object (which makes its project the active one)
    // and answers OnEnter; false asks the walker to move on at once.
    bool Enter(EditableDataObjectGraphed* previous);
    // Disables the mode object, then OnExit.
    void Exit();

    // The node's slots.
    // Whether continuous play passes through this node without entering it.
    virtual bool SkipNode() { return false; }
    // Runs instead of entering when the node is passed through.
    virtual void OnNodeSkipped() {}
    virtual bool OnEnter() { return true; }
    // Polled each frame while the node is current.
    virtual bool ShouldExit() { return false; }
    virtual void OnExit() {}
    // The node the graph goes on to from here, or none: the first output whose condition holds; when
    // none holds, the last output's target, reported. With consume, the condition of the connection
    // taken is used up; without it the answer is a look-ahead that changes nothing.
    virtual EditableDataObjectGraphed* GetNext(bool consume);
    // The node last entered from, else the source of the first input, else none.
    virtual EditableDataObjectGraphed* GetPrevious();
    virtual void AddInputConnection(EditableDataObjectGraphedConnection* connection);
    virtual void AddOutputConnection(EditableDataObjectGraphedConnection* connection);
    // Remove the first occurrence.
    virtual void RemoveInputConnection(EditableDataObjectGraphedConnection* connection);
    virtual void RemoveOutputConnection(EditableDataObjectGraphedConnection* connection);
    // Once a frame while the node is current and does not want to exit.
    virtual void Update() {}

    // Builds the connection lists from the graph's connections.
    void PostLoad(SceneObject* parentSceneNode) override;
    // The node's name and its mode object's ("null" without one), for the walk's messages.
    std::string Describe() const;
};

}  // namespace DataEditor::Graph
