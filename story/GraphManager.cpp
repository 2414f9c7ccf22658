#include "story/GraphManager.h"

#include "foundation/util/CallRecorder.h"

GraphManager::GraphManager() { CallRecorder::Record("new GraphManager"); }

void GraphManager::Clear()
{
    CallRecorder::Record("GraphManager.Clear");
    m_visitedGraphObjects.clear();
    m_internalCurrentGraphNode = nullptr;
    m_internalNextNode = nullptr;
}

void GraphManager::Update()
{
    CallRecorder::Record("GraphManager.Update");
}
