#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace BrimorData::GraphObjects {

// A graph node that shows a combination lock.
class LockPuzzleGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(LockPuzzleGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace BrimorData::GraphObjects
