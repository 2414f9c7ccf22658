#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/Reflected.h"
#include "story/EditableDataObjectGraphed.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

namespace DataEditor {
class ModeObject;
}

// The story graph's walker: the one current node, the nodes visited since the scene was entered, the
// checkpoint fast-forward and the collector's skip. A plain object owned by the game master, which
// calls Update once a frame after the timelines. In continuous play the graph advances by itself and
// passes through nodes that ask to be skipped; without it nodes change only when the authoring client
// selects a mode object.
class GraphManager
{
public:
    GraphManager();

    // Forgets the visited nodes, leaves the current node (none becomes current, the mode is cleared)
    // and drops a queued next node.
    void Clear();
    // Makes the first scene project's graph entry node current; false, changing nothing, when there
    // is no game master, no level manager, no first loaded scene project, no scene graph or no entry.
    bool EnterSceneInPoint();
    // The graph's step: in continuous play, leaves a node that wants to exit (or has an exit queued),
    // else updates it.
    void Update();
    // Queues an exit of the current node for the next Update; false (nothing queued) when continuous
    // play is off, there is no current node or the current node leads nowhere.
    bool ExitCurrentNode();
    // Queues an exit to the given node; nothing without a node or outside continuous play.
    void SetNextAndExitCurrent(DataEditor::Graph::EditableDataObjectGraphed* node);
    // Leaves the current node for the queued next node, else for its own next node.
    void GoToNextNode();
    // Makes the node that owns the mode object current (none when no node does).
    void JumpToModeObject(DataEditor::ModeObject* modeObject);
    // The first node of the mode object's scene graph that plays it, or none.
    static DataEditor::Graph::EditableDataObjectGraphed* FindGraphNodeForModeObject(DataEditor::ModeObject* modeObject);

    // Whether the player may skip the current cutscene now (collector replays only).
    bool CanSkip() const;
    // Skips the current sequence to its end behind two black frames.
    void SkipPressed();
    static QuorvEngine::Routine CR_ForceBlackFrame();
    // The checkpoint fast-forward: every sequence of the path runs from its start past its end in one
    // step, with m_traversalSkipping set; the visited list becomes the path.
    void TraverseImmediatelyAlongPath(const std::vector<DataEditor::Graph::EditableDataObjectGraphed*>* path);
    // Leaves a node that is ready to exit, then puts a current sequence on its last frame.
    void SkipNextOrCurrentNode();

    DataEditor::Graph::EditableDataObjectGraphed* CurrentGraphNode() const { return m_internalCurrentGraphNode; }
    // The core of the walk: passes through skippable nodes in continuous play, exits the old node,
    // updates the visited list and enters the new one (moving on at once when it declines).
    void SetCurrentGraphNode(DataEditor::Graph::EditableDataObjectGraphed* node);
    DataEditor::Graph::EditableDataObjectGraphed* NextNode() const { return m_internalNextNode; }
    void SetNextNode(DataEditor::Graph::EditableDataObjectGraphed* node) { m_internalNextNode = node; }
    DataEditor::ModeObject* currentMode() const { return m_currentMode; }
    void SetCurrentMode(DataEditor::ModeObject* mode) { m_currentMode = mode; }
    bool ExitQueued() const { return m_exitQueued; }
    bool TraversalSkipping() const { return m_traversalSkipping; }
    // The current mode object of kind T: the continuous timeline's sequence first (it plays on behind
    // a dialogue choice), else the current node's mode object, else the mode object jumped to; none
    // when the one found is not a T.
    template <class T>
    T* GetCurrentMode() const;
    // The first node of kind T from the current node on, looking ahead without consuming conditions;
    // none when the way ends, or (reported) when it loops back to a node already passed.
    template <class T>
    static T* GetNextOfType();

    // The graph advances only while this is set.
    bool m_continuousPlayMode = false;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalCurrentGraphNode = nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalNextNode = nullptr;
    bool m_exitQueued = false;
    // Made current since the last scene entry, each once, in the order of the latest entry; a
    // transition to no node leaves an empty entry, which the checkpoint writer skips.
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> m_visitedGraphObjects;
    // Only while a checkpoint fast-forward runs the graph through visited nodes.
    bool m_traversalSkipping = false;
    // The current node's mode object, or the mode object jumped to when no node owns it.
    DataEditor::ModeObject* m_currentMode = nullptr;
    // Seconds of story traversed by the last fast-forward.
    static inline float m_totalTraversalTime = 0.0f;

private:
    static GraphManager* Instance();
    // The nodes entered by one outer SetCurrentGraphNode whose Enter declined: meeting one again means
    // the graph loops through declining nodes, and the walk stops there.
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> m_declinedChain;
    int32_t m_setDepth = 0;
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

namespace GraphWalk {
// Reports a look-ahead that came back to a node it had passed.
void ReportLoop(const char* where, const DataEditor::Graph::EditableDataObjectGraphed& node);
}

template <class T>
T* GraphManager::GetNextOfType()
{
    GraphManager* graph = Instance();
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> passed;
    for (DataEditor::Graph::EditableDataObjectGraphed* node = graph != nullptr ? graph->m_internalCurrentGraphNode : nullptr;
         node != nullptr; node = node->GetNext(false))
    {
        if (T* found = QuorvEngine::AsRegistered<T>(node))
            return found;
        if (std::find(passed.begin(), passed.end(), node) != passed.end())
        {
            GraphWalk::ReportLoop("GraphManager.GetNextOfType", *node);
            return nullptr;
        }
        passed.push_back(node);
    }
    return nullptr;
}
