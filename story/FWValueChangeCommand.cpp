#include "story/FWValueChangeCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWValueChangeCommand::eValueOp, "FWValueChangeCommand+eValueOp")
{
    type
        .Add("kSet", FWValueChangeCommand::eValueOp::kSet)
        .Add("kAdd", FWValueChangeCommand::eValueOp::kAdd)
        .Add("kSub", FWValueChangeCommand::eValueOp::kSub);
}

QUORV_REGISTER_TYPE(FWValueChangeCommand, "FWValueChangeCommand", FWExecutableCommand)
{
    type.Field("thisOp", &FWValueChangeCommand::thisOp);
    type.Field("opVal", &FWValueChangeCommand::opVal);
    type.Field("variable", &FWValueChangeCommand::variable);
}

