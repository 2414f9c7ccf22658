/*
 * Registers the component by name, with no fields to expose.
 */
#include "tools/HUDFPS.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(HUDFPS, "HUDFPS", QuorvEngine::Component) {}
