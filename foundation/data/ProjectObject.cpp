/*
 * Completes a project after reading and makes type queries span the projects it references.
 * PostLoad rebuilds the reference list from the tree and derives a missing sheet name;
 * GetChildrenOfType later follows m_referencedProjectObjects, so its answer grows as those holders
 * are filled.
 */
#include "foundation/data/ProjectObject.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/data/ProjectReferences.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ProjectObject, "DataEditor.ProjectObject", EditableDataObjectWithAsset)
{
    type.Field("localizationSheet", &ProjectObject::localizationSheet);
}

void ProjectObject::PostLoad(SceneObject* parentSceneNode)
{
    // The base walk comes first because children may be added during it, and the list below must
    // include them.
    EditableDataObjectTreed::PostLoad(parentSceneNode);

    if (EditableDataObjectTreed* references = GetChild(ProjectReferences::StaticType()))
    {
        m_referencedProjects.clear();
        references->GetChildrenOfType(m_referencedProjects);
    }

    if (localizationSheet.empty())
    {
        // The file-name part of the node name, without its last extension.
        const size_t slash = nodeName.find_last_of("/\\");
        // A node named "Stories/Intro.v2.json" gives the sheet "Intro.v2".
        std::string sheet = slash == std::string::npos ? nodeName : nodeName.substr(slash + 1);
        const size_t dot = sheet.rfind('.');
        if (dot != std::string::npos)
            sheet.erase(dot);
        localizationSheet = std::move(sheet);
    }
}

void ProjectObject::GetChildrenOfType(const QuorvEngine::TypeInfo& type, std::vector<EditableDataObjectTreed*>& out)
{
    std::vector<const ProjectObject*> path;
    CollectChildrenOfType(type, out, path);
}

void ProjectObject::CollectChildrenOfType(const QuorvEngine::TypeInfo& type, std::vector<EditableDataObjectTreed*>& out,
                                          std::vector<const ProjectObject*>& path)
{
    path.push_back(this);
    EditableDataObjectTreed::GetChildrenOfType(type, out);
    for (const std::shared_ptr<Ptr<ProjectObject>>& holder : m_referencedProjectObjects)
    {
        ProjectObject* project = holder ? holder->Get() : nullptr;
        // The path holds only the chain being walked, so A to B to A stops, while a project
        // reached by two separate routes is collected twice.
        if (project == nullptr || std::find(path.begin(), path.end(), project) != path.end())
            continue;
        project->CollectChildrenOfType(type, out, path);
    }
    path.pop_back();
}

}  // namespace DataEditor
