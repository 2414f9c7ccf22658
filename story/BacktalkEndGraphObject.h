#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace BrimorData {
class BacktalkObject;
}  // namespace BrimorData

namespace BrimorData::GraphObjects {

// The node a backtalk exchange ends at.
class BacktalkEndGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(BacktalkEndGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    BrimorData::BacktalkObject* backtalk = nullptr;
};

}  // namespace BrimorData::GraphObjects
