#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

// A story command that changes the game state when it runs.
class FWExecutableCommand : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FWExecutableCommand, DataEditor::EditableDataObject)

public:
    std::string objectName;
};
