/*
 * Gives story conditions their if/else-if behaviour: a link holds only after the links before it,
 * reached through prev, have failed their own tests.
 */
#include "story/FWConditionalCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

QUORV_REGISTER_TYPE(FWConditionalCommand, "FWConditionalCommand", DataEditor::EditableDataObject)
{
    type.Field("prev", &FWConditionalCommand::prev).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("next", &FWConditionalCommand::next).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("objectName", &FWConditionalCommand::objectName);
}


// Walks from the nearest earlier link backwards. In a chain of three where the second link's test
// is true, the third yields false even if its own test would hold.
bool FWConditionalCommand::InternalEvaluate(GameStateModel* model)
{
    // A chain that leads back to this link ends there.
    for (FWConditionalCommand* earlier = prev; earlier != nullptr && earlier != this; earlier = earlier->prev)
        if (earlier->InternalEvaluateThis(model))
            return false;
    return InternalEvaluateThis(model);
}
