/*
 * Registers the component by name, with no fields listed.
 */
#include "effects/TrainLight.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(TrainLight, "TrainLight", QuorvEngine::Component) {}
