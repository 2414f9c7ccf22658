/*
 * Passes the loaded text key to the game state model as the current objective when the command
 * runs; without a model it does nothing.
 */
#include "story/FWSetObjectiveCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "story/GameStateModel.h"

QUORV_REGISTER_TYPE(FWSetObjectiveCommand, "FWSetObjectiveCommand", FWExecutableCommand)
{
    type.Field("textKey", &FWSetObjectiveCommand::textKey);
    type.Field("objectiveIndex", &FWSetObjectiveCommand::objectiveIndex);
}

void FWSetObjectiveCommand::Do(GameStateModel* model)
{
    if (model != nullptr)
        model->SetCurrentObjective(textKey);
}
