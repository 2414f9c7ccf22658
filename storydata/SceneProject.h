#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/data/ProjectObject.h"

class IBakedAnimDataProvider;

namespace DataEditor {
class ModeObject;
class SceneObject;
namespace Graph {
class EditableDataGraph;
}
}  // namespace DataEditor

namespace PlotloomData {

// The project of one story scene.
class SceneProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(SceneProject, DataEditor::ProjectObject)

public:
    ~SceneProject() override;

    // The scene project the player is in, or none.
    static inline SceneProject* s_activeProject = nullptr;
    static SceneProject* ActiveProject() { return s_activeProject; }

    bool ignoreInProjectTraversal = false;
    int32_t m_overrideStartIndex = -1;

    // The scene's story graph: the project's first graph child, or none.
    DataEditor::Graph::EditableDataGraph* SceneGraph() const;

    // The project's scene objects, or none. They are the project's own descendants and go with it.
    std::optional<std::vector<DataEditor::SceneObject*>> m_sceneObjTempList;

    // Pre-sampled animation of the scene, or none.
    std::shared_ptr<IBakedAnimDataProvider> m_bakedAnimDataProvider;

    // A data project, or the scene project the player is in.
    bool Enabled() const { return m_isDataProject || m_isActiveProject; }
    bool IsActiveProject() const { return m_isActiveProject; }
    // Makes this the scene project the player is in and every other scene project of the loaded level
    // inactive; nothing when it is active already. Enabling and disabling the projects' scene objects
    // comes with the scene objects.
    void SetActiveProject(DataEditor::ModeObject* activeModeObject);

private:
    bool m_isActiveProject = false;
};

}  // namespace PlotloomData
