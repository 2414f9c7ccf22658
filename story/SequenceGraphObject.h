#pragma once

#include "story/EditableDataObjectGraphed.h"
#include "story/Sequence.h"

namespace PlotloomData::GraphObjects {

// A graph node that plays a sequence.
class SequenceGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SequenceGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a sequence, else none.
    Sequence* sequence() const { return QuorvEngine::AsRegistered<Sequence>(modeObject); }
};

}  // namespace PlotloomData::GraphObjects
