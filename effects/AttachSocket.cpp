/*
 * Registers the marker component under its name, with no serialized fields.
 */
#include "effects/AttachSocket.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(AttachSocket, "AttachSocket", QuorvEngine::Component) {}
