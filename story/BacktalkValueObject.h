#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace BrimorData {

// The value a backtalk answer is worth.
class BacktalkValueObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(BacktalkValueObject, DataEditor::EditableDataObjectTreed)

public:
    float BacktalkValue = 0.0f;
};

}  // namespace BrimorData
