#include "story/FWInventoryCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWInventoryCommand::eItemOp, "FWInventoryCommand+eItemOp")
{
    type
        .Add("kGive", FWInventoryCommand::eItemOp::kGive)
        .Add("kDrop", FWInventoryCommand::eItemOp::kDrop)
        .Add("kGiveHero", FWInventoryCommand::eItemOp::kGiveHero);
}

QUORV_REGISTER_TYPE(FWInventoryCommand, "FWInventoryCommand", FWExecutableCommand)
{
    type.Field("thisOp", &FWInventoryCommand::thisOp);
    type.Field("giveTarget", &FWInventoryCommand::giveTarget);
    type.Field("giveObject", &FWInventoryCommand::giveObject);
}

