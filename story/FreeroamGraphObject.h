#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that lets the player roam an area.
class FreeroamGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(FreeroamGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node was entered before (or passed by a checkpoint fast-forward): its first-visit mode
    // header does not run again.
    bool m_visited = false;
    void Visited() { m_visited = true; }
};

}  // namespace PlotloomData::GraphObjects
