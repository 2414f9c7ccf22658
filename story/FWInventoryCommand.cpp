/*
 * Moves story items through the game state model: giving names an item and a receiver, while
 * dropping names only the item. Without a model nothing happens.
 */
#include "story/FWInventoryCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "story/GameStateModel.h"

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

void FWInventoryCommand::Do(GameStateModel* model)
{
    if (model == nullptr)
        return;
    switch (thisOp)
    {
    case eItemOp::kGive:
    // Both give operations make the same call. The item goes first and the receiver second; both
    // are strings, so swapping them would still compile.
    case eItemOp::kGiveHero: model->Give(giveObject, giveTarget); break;
    case eItemOp::kDrop: model->Take(giveObject); break;
    }
}
