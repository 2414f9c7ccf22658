#pragma once

#include "story/EditableDataObjectGraphed.h"
#include "story/FreeroamObject.h"

namespace PlotloomData::GraphObjects {

// A graph node that lets the player roam an area.
class FreeroamGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(FreeroamGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a free-roam area, else none.
    FreeroamObject* freeroamObject() const { return QuorvEngine::AsRegistered<FreeroamObject>(modeObject); }

    // Where to leave to: written by a hotspot verb with an exit target and by the free-roam screen's
    // exit input.
    DataEditor::Graph::EditableDataObjectGraphed* m_exitGraphObject = nullptr;

    // The first visit raises the mode-header flag; then the game mode turns to free roam and the area
    // takes over.
    bool OnEnter() override;
    bool ShouldExit() override { return m_exitGraphObject != nullptr; }
    void OnExit() override {}
    // The exit node when one is set, else, reported, the output connections.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;

    // The node was entered before (or passed by a checkpoint fast-forward): its first-visit mode
    // header does not run again.
    bool m_visited = false;
    void Visited() { m_visited = true; }
};

}  // namespace PlotloomData::GraphObjects
