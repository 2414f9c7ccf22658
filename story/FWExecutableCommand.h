#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

class GameStateModel;

// A story command that changes the game state when it runs.
class FWExecutableCommand : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FWExecutableCommand, DataEditor::EditableDataObject)

public:
    std::string objectName;

    // Runs the command against the model (which may be none).
    virtual void Do(GameStateModel* model) = 0;
};
