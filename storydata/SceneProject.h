#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/data/ProjectObject.h"
#include "foundation/data/Ptr.h"

namespace BakedAnims {
class IBakedAnimDataProvider;
}

namespace DataEditor {
class EditableDataObjectTreed;
class ModeObject;
class SceneObject;
namespace Graph {
class EditableDataGraph;
}
}  // namespace DataEditor

namespace PlotloomData {

// The project of one story scene: its scene objects, its story graph and the provider of its baked
// animation. Exactly one scene project is active at a time; making one active enables its scene objects
// and disables every other scene project's.
class SceneProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(SceneProject, DataEditor::ProjectObject)

public:
    ~SceneProject() override;

    // The scene project the player is in, or none. Never a project that has unloaded.
    static inline SceneProject* s_activeProject = nullptr;
    static SceneProject* ActiveProject() { return s_activeProject; }

    bool ignoreInProjectTraversal = false;
    int32_t m_overrideStartIndex = -1;
    int32_t overrideStartIndex() const { return m_overrideStartIndex; }

    // The scene's story graph: the first graph among the project's own children, then those of the
    // projects it references; cached once found. None when there is none, and the next call looks again.
    DataEditor::Graph::EditableDataGraph* SceneGraph();

    // The project's scene objects, gathered by the late load, each after its own descendants; none
    // before that and after unloading. They are the project's own descendants and go with it.
    std::optional<std::vector<DataEditor::SceneObject*>> m_sceneObjTempList;

    // Pre-sampled animation of the scene, or none.
    std::shared_ptr<BakedAnims::IBakedAnimDataProvider> m_bakedAnimDataProvider;

    // A data project, or the scene project the player is in.
    bool Enabled() const { return m_isDataProject || m_isActiveProject; }
    bool IsActiveProject() const { return m_isActiveProject; }
    // True makes this the active project; false clears the active project when it is this one.
    void SetIsActiveProject(bool value);
    // Makes this the scene project the player is in: ends the timelines bound to modes (not the camera
    // behaviours), disables the other scene projects of the loaded level and enables this project's
    // scene objects, every mode object but activeModeObject staying disabled. Nothing when it is
    // active already.
    void SetActiveProject(DataEditor::ModeObject* activeModeObject);
    // The enabling walk: a scene object ends it (a mode object other than currentModeObject is
    // disabled, anything else gets enable); any other node passes it on to its children in order.
    void InternalRecursiveEnable(bool enable, DataEditor::EditableDataObjectTreed* node,
                                 DataEditor::ModeObject* currentModeObject);

    // The tree's late load; then every scene object starts disabled, the modes with their events sorted.
    void PostLoadLate() override;
    void Unload() override;

private:
    bool m_isActiveProject = false;
    std::vector<DataEditor::EditableDataObjectTreed*> m_graphsTempList;
    // Reads as none once the graph is gone: it may live in a referenced project that unloads first.
    DataEditor::Ptr<DataEditor::Graph::EditableDataGraph> m_sceneGraph;
};

}  // namespace PlotloomData
