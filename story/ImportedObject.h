#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

// Base of the records an entry script is built from.
class ImportedObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(ImportedObject, DataEditor::EditableDataObjectTreed)

public:
};

}  // namespace PlotloomData
