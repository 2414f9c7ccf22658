#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

class FWConditionalCommand;

// A story condition tested against the game state. Conditions of one chain link to their
// neighbours by reference.
class FWConditionalCommand : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FWConditionalCommand, DataEditor::EditableDataObject)

public:
    FWConditionalCommand* prev = nullptr;
    FWConditionalCommand* next = nullptr;
    std::string objectName;
};
