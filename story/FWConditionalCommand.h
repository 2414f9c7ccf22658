#pragma once

#include "foundation/data/EditableDataObject.h"

// A story condition that a graph connection may carry. Its stored members and its evaluation join it
// with the story conditions and commands.
class FWConditionalCommand : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FWConditionalCommand, DataEditor::EditableDataObject)
};
