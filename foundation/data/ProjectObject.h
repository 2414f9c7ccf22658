#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"
#include "foundation/data/EditableDataObjectWithAsset.h"
#include "foundation/data/Ptr.h"

class CLoadedAsset;

namespace DataEditor {

class EditableDataObjectAsset;
class ProjectReference;

// The root of one delivered story project. A project may need others (shared assets, audio); the
// project loader loads those and fills m_referencedProjectObjects as they arrive.
class ProjectObject : public EditableDataObjectWithAsset
{
    QUORV_TYPE(ProjectObject, EditableDataObjectWithAsset)

public:
    // Called once this project and every project it references have loaded: the project named by
    // m_param, and the caller's own parameter handed through unchanged.
    using ProjectLoadedCallback = std::function<void(ProjectObject* project, const QuorvEngine::Value& parameter)>;

    // The references, in authoring order: nodes of this project's tree (rebuilt by PostLoad).
    std::vector<ProjectReference*> m_referencedProjects;
    // The asset references resolved while this project was read; they live in its tree.
    std::vector<EditableDataObjectAsset*> m_referencedAssets;
    // One holder per reference, in the same order, filled when that project has loaded. Shared with
    // the loader callbacks that fill them.
    std::vector<std::shared_ptr<Ptr<ProjectObject>>> m_referencedProjectObjects;
    ProjectLoadedCallback m_callback;
    // The project that asked for this one, or this project itself.
    QuorvEngine::Value m_param;
    int32_t m_loadedReferenceProjects = 0;
    // The bundle or file this project was read from (a loader handle).
    CLoadedAsset* m_loadedAsset = nullptr;
    bool m_isDataProject = false;
    std::string localizationSheet;

    void PostLoad(SceneObject* parentSceneNode) override;

    // The tree node's direct children of the type, then those of each referenced project that has
    // loaded, in reference order (and of theirs in turn). A project already on the way is not
    // entered again, so references that form a cycle end.
    using EditableDataObjectTreed::GetChildrenOfType;
    void GetChildrenOfType(const QuorvEngine::TypeInfo& type, std::vector<EditableDataObjectTreed*>& out) override;

private:
    void CollectChildrenOfType(const QuorvEngine::TypeInfo& type, std::vector<EditableDataObjectTreed*>& out,
                               std::vector<const ProjectObject*>& path);
};

}  // namespace DataEditor
