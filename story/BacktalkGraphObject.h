#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace BrimorData::GraphObjects {

// A graph node that runs a backtalk exchange.
class BacktalkGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(BacktalkGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace BrimorData::GraphObjects
