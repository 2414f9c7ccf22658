#include "story/FWEvaluateCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWEvaluateCommand, "FWEvaluateCommand", FWExecutableCommand)
{
    type.Field("flags", &FWEvaluateCommand::flags);
}

