#pragma once

#include <vector>

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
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

    // The graph advances only while this is set.
    bool m_continuousPlayMode = false;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalCurrentGraphNode = nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* m_internalNextNode = nullptr;
    bool m_exitQueued = false;
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> m_visitedGraphObjects;
    // Seconds of story traversed; reset when a level switch starts.
    static inline float m_totalTraversalTime = 0.0f;
};
