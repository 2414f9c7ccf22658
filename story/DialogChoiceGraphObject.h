#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that offers a dialogue choice.
class DialogChoiceGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(DialogChoiceGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace PlotloomData::GraphObjects
