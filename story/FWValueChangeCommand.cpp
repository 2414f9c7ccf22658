/*
 * Applies one change to a named story variable in the model passed in, with the operation, operand
 * and variable name exposed as reflected fields.
 */
#include "story/FWValueChangeCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "story/GameStateModel.h"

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

void FWValueChangeCommand::Do(GameStateModel* model)
{
    if (model == nullptr)
        return;
    // There is no default case, so a thisOp outside the three named values leaves the model
    // untouched.
    switch (thisOp)
    {
    case eValueOp::kSet: model->SetValue(variable, opVal, false); break;
    case eValueOp::kAdd: model->AddValue(variable, opVal); break;
    case eValueOp::kSub: model->SubValue(variable, opVal); break;
    }
}
