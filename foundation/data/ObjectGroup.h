#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace EngineData {

// A grouping node with nothing of its own.
class ObjectGroup : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(ObjectGroup, DataEditor::EditableDataObjectTreed)
};

}  // namespace EngineData
