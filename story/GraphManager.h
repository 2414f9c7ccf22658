#pragma once

#include <vector>

#include "engine/reflect/Reflected.h"
#include "story/EditableDataObjectGraphed.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

namespace DataEditor {
class ModeObject;
}

// The story graph's walker: the current node, the visited nodes and continuous play. A plain object
// owned by the game master. The graph's nodes come with the story data; until then there is no node
// to walk and the walker only keeps its state.
class GraphManager
{
public:
    GraphManager();

    // Forgets the visited nodes, leaves the current mode object and drops a queued next node.
    void Clear();
    // Makes the first scene project's graph entry node the current node; false when there is no game
    // master, no level manager, no first loaded scene project, no scene graph or no entry node.
    // Entering the node's mode comes with the graph's node protocol.
    bool EnterSceneInPoint();
    // The graph's step, once a frame right after the timelines; nothing unless continuous play is on.
    void Update();
    // Queues an exit of the current node for the next Update; false (nothing queued) when continuous
    // play is off, there is no current node or the current node leads nowhere.
    bool ExitCurrentNode();

    DataEditor::Graph::EditableDataObjectGraphed* CurrentGraphNode() const { return m_internalCurrentGraphNode; }
    bool TraversalSkipping() const { return m_traversalSkipping; }
    // The current mode object of kind T: the continuous timeline's sequence first (it plays on behind
    // a dialogue choice), else the current node's mode object, else the mode object jumped to; none
    // when the one found is not a T.
    template <class T>
    T* GetCurrentMode() const;

    // The graph advances only while this is set.
    bool m_continuousPlayMode = false;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalCurrentGraphNode = nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalNextNode = nullptr;
    bool m_exitQueued = false;
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> m_visitedGraphObjects;
    // Only while a checkpoint fast-forward runs the graph through visited nodes.
    bool m_traversalSkipping = false;
    // The current node's mode object, or the mode object jumped to when no node owns it.
    DataEditor::ModeObject* m_currentMode = nullptr;
    // Seconds of story traversed; reset when a level switch starts.
    static inline float m_totalTraversalTime = 0.0f;
};

template <class T>
T* GraphManager::GetCurrentMode() const
{
    if (const Timeline* continuous = TimelineManager::continuousTimeline())
        if (T* mode = QuorvEngine::AsRegistered<T>(continuous->OwningSequence()))
            return mode;
    if (m_internalCurrentGraphNode != nullptr)
        return QuorvEngine::AsRegistered<T>(m_internalCurrentGraphNode->modeObject);
    return QuorvEngine::AsRegistered<T>(m_currentMode);
}
