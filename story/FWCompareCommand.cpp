#include "story/FWCompareCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWCompareCommand::eCompareOp, "FWCompareCommand+eCompareOp")
{
    type
        .Add("kGT", FWCompareCommand::eCompareOp::kGT)
        .Add("kGE", FWCompareCommand::eCompareOp::kGE)
        .Add("kLT", FWCompareCommand::eCompareOp::kLT)
        .Add("kLE", FWCompareCommand::eCompareOp::kLE)
        .Add("kEQ", FWCompareCommand::eCompareOp::kEQ)
        .Add("kNE", FWCompareCommand::eCompareOp::kNE);
}

QUORV_REGISTER_TYPE(FWCompareCommand, "FWCompareCommand", FWConditionalCommand)
{
    type.Field("thisOp", &FWCompareCommand::thisOp);
    type.Field("leftVariable", &FWCompareCommand::leftVariable);
    type.Field("rightVariable", &FWCompareCommand::rightVariable);
    type.Field("rightVal", &FWCompareCommand::rightVal);
}

