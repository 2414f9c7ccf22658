#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace BrimorData {
class BacktalkObject;
}  // namespace BrimorData

namespace BrimorData::GraphObjects {

// The node a backtalk exchange ends at: it leaves along a success or a fail connection, told apart by
// the words "succeed" and "fail" in the names of the nodes they lead to.
class BacktalkEndGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(BacktalkEndGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // Stored; the exchange reaches this node through its own record instead.
    BrimorData::BacktalkObject* backtalk = nullptr;
    ConnectionList successes;
    ConnectionList fails;
    // The outcome, written by the backtalk manager when the exchange ends.
    bool m_succeeded = false;

    // Sorts the output connections by the names of the nodes they lead to.
    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    bool OnEnter() override;
    bool ShouldExit() override { return true; }
    void OnExit() override {}
    // The first usable connection of the outcome's list; reported, the plain output connections when
    // none is usable.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;
    // Authoring edits keep the lists in step, sorting by the target's mode object's name.
    void AddOutputConnection(DataEditor::Graph::EditableDataObjectGraphedConnection* connection) override;
    void RemoveOutputConnection(DataEditor::Graph::EditableDataObjectGraphedConnection* connection) override;

private:
    void Classify(DataEditor::Graph::EditableDataObjectGraphedConnection* connection, const std::string& targetName);
};

}  // namespace BrimorData::GraphObjects
