/*
 * Switches which loaded project takes part in play. Activating one ends the non-main timelines,
 * turns off the other loaded projects, and then enables this project's scene objects with the
 * chosen mode object. The static active pointer is shared by all projects, so a project clears it
 * only while it points to itself. After loading, scene objects are left disabled until an
 * activation enables them.
 */
#include "storydata/SceneProject.h"

#include <vector>

#include "effects/LoopingEnvironmentManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataGraph.h"
#include "storydata/LocationInstance.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneObject.h"
#include "timeline/IBakedAnimDataProvider.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SceneProject, "PlotloomData.SceneProject", DataEditor::ProjectObject)
{
    type.Field("ignoreInProjectTraversal", &SceneProject::ignoreInProjectTraversal);
    type.Field("m_overrideStartIndex", &SceneProject::m_overrideStartIndex);
}

SceneProject::~SceneProject()
{
    // Covers a project destroyed while still active, which would otherwise leave the static
    // pointer dangling.
    if (s_activeProject == this)
        s_activeProject = nullptr;
}

void SceneProject::SetIsActiveProject(bool value)
{
    m_isActiveProject = value;
    if (value)
        s_activeProject = this;
    else if (s_activeProject == this)
        s_activeProject = nullptr;
}

DataEditor::Graph::EditableDataGraph* SceneProject::SceneGraph()
{
    // The graph is looked up on first use and remembered. The first match wins, and a project
    // without a graph searches again on each call.
    if (m_sceneGraph.Get() == nullptr)
    {
        m_graphsTempList.clear();
        GetChildrenOfType(DataEditor::Graph::EditableDataGraph::StaticType(), m_graphsTempList);
        if (!m_graphsTempList.empty())
            m_sceneGraph.Set(static_cast<DataEditor::Graph::EditableDataGraph*>(m_graphsTempList.front()));
        m_graphsTempList.clear();
    }
    return m_sceneGraph.Get();
}

void SceneProject::SetActiveProject(DataEditor::ModeObject* activeModeObject)
{
    // A project that is already active returns here, so calling again with a different mode object
    // does not change modes.
    if (m_isActiveProject)
        return;
    CallRecorder::Record("SceneProject.SetActiveProject " + nodeName);
    TimelineManager::EndAllNonMainTimelines(true, false);
    GameMaster* master = GameMaster::Instance();
    // Other projects are looked for only while a level is loaded; without one, this project is
    // still activated below.
    if (master != nullptr && master->m_levelManager && master->m_levelManager->CurrentLoadedLevel() != nullptr)
    {
        std::vector<SceneProject*> projects;
        master->m_levelManager->GetLoadedSceneProjects(&projects);
        for (SceneProject* other : projects)
            if (other != nullptr && other != this)
            {
                other->SetIsActiveProject(false);
                InternalRecursiveEnable(false, other, nullptr);
            }
    }
    SetIsActiveProject(true);
    InternalRecursiveEnable(true, this, activeModeObject);
}

void SceneProject::InternalRecursiveEnable(bool enable, DataEditor::EditableDataObjectTreed* node,
                                           DataEditor::ModeObject* currentModeObject)
{
    if (node == nullptr)
        return;
    if (auto* sceneObject = QuorvEngine::AsRegistered<DataEditor::SceneObject>(node))
    {
        auto* mode = QuorvEngine::AsRegistered<DataEditor::ModeObject>(sceneObject);
        // Mode objects other than the current one are disabled even when enable is true. With
        // modes A and B and B current, A gets Enable(false) and B gets Enable(true); with a null
        // current mode, every mode reached is disabled.
        if (mode != nullptr && mode != currentModeObject)
            mode->Enable(false, nullptr);
        else
            sceneObject->Enable(enable, nullptr);
        // The walk stops at a scene object because its own Enable carries on to its scene-object
        // children.
        return;
    }
    // By index: enabling may change the list.
    for (size_t i = 0; i < node->m_children.size(); ++i)
        InternalRecursiveEnable(enable, node->m_children[i].get(), currentModeObject);
}

void SceneProject::PostLoadLate()
{
    DataEditor::ProjectObject::PostLoadLate();
    std::vector<DataEditor::SceneObject*>& sceneObjects = m_sceneObjTempList.emplace();
    GetDescendentsOfType(sceneObjects);
    for (DataEditor::SceneObject* sceneObject : sceneObjects)
    {
        if (auto* mode = QuorvEngine::AsRegistered<DataEditor::ModeObject>(sceneObject))
            mode->PostLoadEvents();
        // InitEnabled raises only the flag, with no registrations, so the Enable(false) that
        // follows starts from an object marked as enabled and leaves it off.
        sceneObject->InitEnabled(true);
        sceneObject->Enable(false, nullptr);
        if (auto* location = QuorvEngine::AsRegistered<LocationInstance>(sceneObject))
        {
            LoopingEnvironmentManager::UpdateCurrentControllers(location);
            LoopingEnvironmentManager::UpdateCurrentActivators(location);
        }
    }
}

void SceneProject::Unload()
{
    DataEditor::ProjectObject::Unload();
    SetIsActiveProject(false);
    m_sceneObjTempList.reset();
    m_sceneGraph.Set(nullptr);
    // The provider is told of the unload while it still exists; the reset below then lets go of
    // it.
    if (m_bakedAnimDataProvider)
        m_bakedAnimDataProvider->OnUnload();
    m_bakedAnimDataProvider.reset();
}

}  // namespace PlotloomData
