/*
 * Gives data-object tests tree nodes and an editor that log the calls they get, a node with
 * pointer members to fill, and helpers to build trees and reset shared state. A recording node
 * writes to the log it was handed, while editors share one static log; pointing both at the same
 * vector shows how their calls interleave. Trees are built from the top down, since each new node
 * is hung under a parent that already exists. The registry is global, so a scope object has to
 * surround whatever a test registers.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Array2D.h"
#include "foundation/data/DataInstanceEditor.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/ProjectObject.h"

// Data classes registered only for the data-object tests (registration in EditableDataObjectTreed_test.cpp).
namespace DataTest {

// One call log shared by the recording nodes and editors of a test.
using CallLog = std::vector<std::string>;

// A tree node that writes each lifecycle call into a log, and may act during PostLoad.
class Recorder : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(Recorder, DataEditor::EditableDataObjectTreed)

public:
    CallLog* log = nullptr;
    std::function<void(Recorder&)> onPostLoad;

    // The call is logged first, so whatever the hook logs comes after it, and the hook runs before
    // the base class does its own post-load work.
    void PostLoad(DataEditor::SceneObject* parentSceneNode) override
    {
        Write("PostLoad");
        if (onPostLoad)
            onPostLoad(*this);
        EditableDataObjectTreed::PostLoad(parentSceneNode);
    }
    void PostLoadLate() override
    {
        Write("PostLoadLate");
        EditableDataObjectTreed::PostLoadLate();
    }
    void PostCreate() override
    {
        Write("PostCreate");
        EditableDataObjectTreed::PostCreate();
    }
    void UnloadEarly() override
    {
        Write("UnloadEarly");
        EditableDataObjectTreed::UnloadEarly();
    }
    void Unload() override
    {
        Write("Unload");
        EditableDataObjectTreed::Unload();
    }
    void SetupBehaviorComponents() override
    {
        Write("SetupBehaviorComponents");
        EditableDataObjectTreed::SetupBehaviorComponents();
    }

private:
    void Write(const char* what)
    {
        // Entries join the node's name at the time of the call to the method, as in
        // "delivered:PostLoad"; a node without a log stays silent.
        if (log != nullptr)
            log->push_back(nodeName + ":" + what);
    }
};

// A data object with a pointer member of every kind the fix-ups fill.
class Holder : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(Holder, DataEditor::EditableDataObjectTreed)

public:
    DataEditor::EditableDataObject* target = nullptr;
    std::vector<DataEditor::EditableDataObject*> targets;
    std::vector<std::vector<DataEditor::EditableDataObject*>> nested;
    QuorvEngine::Array2D<DataEditor::EditableDataObject*> grid;
    // A map's key is const once inserted, so this pointer cannot be filled in place as the members
    // above can.
    std::map<DataEditor::EditableDataObject*, std::vector<int32_t>> byKey;
};

// Its entries start with "editor:" in place of a node name, which tells them apart in a shared
// log.
class RecordingEditor : public DataEditor::DataInstanceEditor
{
    QUORV_TYPE(RecordingEditor, DataEditor::DataInstanceEditor)

public:
    // Outlives any single test: a log local to a test must be taken out of here before it dies, or
    // the next write goes through a dangling pointer.
    static CallLog* s_log;

    void BoundData(DataEditor::EditableDataObject* object) override;
    void PostLoad(DataEditor::SceneObject*) override { Write("editor:PostLoad"); }
    void PostLoadLate() override { Write("editor:PostLoadLate"); }
    void PostCreate() override { Write("editor:PostCreate"); }
    void Unload() override { Write("editor:Unload"); }
    void PropertyChanged(const std::string& name) override { Write("editor:PropertyChanged " + name); }

private:
    void Write(const std::string& text)
    {
        if (s_log != nullptr)
            s_log->push_back(text);
    }
};

// Name, id and parent are set before AddChild sees the node. The raw pointer is taken before the
// move and owns nothing; it is for reaching the node while the tree keeps it.
template <class T>
T* AddNode(DataEditor::EditableDataObjectTreed& parent, const std::string& name, const std::string& id = {})
{
    auto node = std::make_unique<T>();
    node->nodeName = name;
    node->uniqueId = id;
    node->parent = &parent;
    T* raw = node.get();
    parent.AddChild(std::move(node));
    return raw;
}

// Starts and ends every test with an empty registry and fix-up queue.
class RegistryScope
{
public:
    RegistryScope() { DataEditor::EditableDataObjectManager::Clear(); }
    ~RegistryScope() { DataEditor::EditableDataObjectManager::Clear(); }
    // A copy's destructor would clear the registry while the first scope is still in use.
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;
};

}  // namespace DataTest
