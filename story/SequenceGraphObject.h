#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that plays a sequence.
class SequenceGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SequenceGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace PlotloomData::GraphObjects
