#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

// Base of the saved state of one story variable or item.
class GameStateObjectModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(GameStateObjectModel, DataEditor::EditableDataObject)

public:
    std::string objectName;
};
