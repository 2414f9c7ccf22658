#include "story/FWCheckInventoryCommand.h"

#include "engine/reflect/TypeRegistry.h"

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

