#include "storydata/SceneProject.h"

#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataGraph.h"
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
    if (s_activeProject == this)
        s_activeProject = nullptr;
}

DataEditor::Graph::EditableDataGraph* SceneProject::SceneGraph() const
{
    return static_cast<DataEditor::Graph::EditableDataGraph*>(GetChild(DataEditor::Graph::EditableDataGraph::StaticType()));
}

void SceneProject::SetActiveProject(DataEditor::ModeObject* /*activeModeObject*/)
{
    if (m_isActiveProject)
        return;
    CallRecorder::Record("SceneProject.SetActiveProject " + nodeName);
    TimelineManager::EndAllNonMainTimelines(true, false);
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_levelManager)
    {
        std::vector<SceneProject*> projects;
        master->m_levelManager->GetLoadedSceneProjects(&projects);
        for (SceneProject* other : projects)
            if (other != this)
                other->m_isActiveProject = false;
    }
    if (s_activeProject != nullptr && s_activeProject != this)
        s_activeProject->m_isActiveProject = false;
    m_isActiveProject = true;
    s_activeProject = this;
}

}  // namespace PlotloomData
