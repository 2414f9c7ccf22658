/*
 * Registers the mode header command, which adds no fields of its own.
 */
#include "story/FWExecuteModeHeaderCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWExecuteModeHeaderCommand, "FWExecuteModeHeaderCommand", FWEvaluateCommand) {}

