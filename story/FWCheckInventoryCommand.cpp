/*
 * Tests whether a person holds an item by asking the game state model, with the operator either
 * keeping or inverting the answer. A null model logs an error and fails the test under both
 * operators, so kDoesntHave does not hold then either.
 */
#include "story/FWCheckInventoryCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "story/GameStateModel.h"

QUORV_REGISTER_ENUM(FWCheckInventoryCommand::eInventoryOp, "FWCheckInventoryCommand+eInventoryOp")
{
    type
        .Add("kHas", FWCheckInventoryCommand::eInventoryOp::kHas)
        .Add("kDoesntHave", FWCheckInventoryCommand::eInventoryOp::kDoesntHave);
}

QUORV_REGISTER_TYPE(FWCheckInventoryCommand, "FWCheckInventoryCommand", FWConditionalCommand)
{
    type.Field("thisOp", &FWCheckInventoryCommand::thisOp);
    type.Field("item", &FWCheckInventoryCommand::item);
    type.Field("person", &FWCheckInventoryCommand::person);
}

bool FWCheckInventoryCommand::InternalEvaluateThis(GameStateModel* model)
{
    if (model == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in FWCheckInventoryCommand->Evaluate(), GameStateModel was null when passed");
        return false;
    }
    const bool has = model->HasItem(person, item);
    switch (thisOp)
    {
    case eInventoryOp::kHas: return has;
    case eInventoryOp::kDoesntHave: return !has;
    }
    // Reached only when thisOp is neither named value; such a condition does not hold.
    return false;
}
