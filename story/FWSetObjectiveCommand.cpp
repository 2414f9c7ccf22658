#include "story/FWSetObjectiveCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWSetObjectiveCommand, "FWSetObjectiveCommand", FWExecutableCommand)
{
    type.Field("textKey", &FWSetObjectiveCommand::textKey);
    type.Field("objectiveIndex", &FWSetObjectiveCommand::objectiveIndex);
}

