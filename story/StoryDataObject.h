#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

// Base of the story's authored definitions and of the game-state model.
class StoryDataObject : public DataEditor::EditableDataObject
{
    QUORV_TYPE(StoryDataObject, DataEditor::EditableDataObject)

public:
    std::string comment;
    std::string objectName;
};
