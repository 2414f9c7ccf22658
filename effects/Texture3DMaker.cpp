/*
 * Registers the component by name, with an empty field list.
 */
#include "effects/Texture3DMaker.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(Texture3DMaker, "Texture3DMaker", QuorvEngine::Component) {}
