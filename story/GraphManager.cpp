#include "story/GraphManager.h"

#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataGraph.h"
#include "storydata/SceneProject.h"

GraphManager::GraphManager() { CallRecorder::Record("new GraphManager"); }

void GraphManager::Clear()
{
    CallRecorder::Record("GraphManager.Clear");
    m_visitedGraphObjects.clear();
    m_internalCurrentGraphNode = nullptr;
    m_currentMode = nullptr;
    m_internalNextNode = nullptr;
}

void GraphManager::Update()
{
    CallRecorder::Record("GraphManager.Update");
}

bool GraphManager::ExitCurrentNode()
{
    if (!m_continuousPlayMode || m_internalCurrentGraphNode == nullptr || m_internalCurrentGraphNode->GetNext(false) == nullptr)
        return false;
    m_exitQueued = true;
    return true;
}

bool GraphManager::EnterSceneInPoint()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return false;
    PlotloomData::SceneProject* first = master->m_levelManager->GetFirstLoadedScene();
    if (first == nullptr)
        return false;
    DataEditor::Graph::EditableDataGraph* graph = first->SceneGraph();
    if (graph == nullptr || graph->graphEntry == nullptr)
        return false;
    m_internalCurrentGraphNode = graph->graphEntry;
    CallRecorder::Record("GraphManager.EnterSceneInPoint " + graph->graphEntry->nodeName);
    return true;
}
