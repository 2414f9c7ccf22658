#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

class GameStateModel;

// A story condition tested against the game state; the plain one always holds. Conditions of one
// if/else-if chain link to their neighbours by reference: a link holds only when no earlier link does.
class FWConditionalCommand : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FWConditionalCommand, DataEditor::EditableDataObject)

public:
    FWConditionalCommand* prev = nullptr;
    FWConditionalCommand* next = nullptr;
    std::string objectName;

    // This link's own test.
    virtual bool InternalEvaluateThis(GameStateModel* /*model*/) { return true; }
    // The guarded thing was taken: single-use conditions are used up. Not chained.
    virtual void Consume() {}
    // The chained test: false when an earlier link of the chain holds by its own test, else this
    // link's own test.
    bool InternalEvaluate(GameStateModel* model);
};
