#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that lets the player roam an area.
class FreeroamGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(FreeroamGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace PlotloomData::GraphObjects
