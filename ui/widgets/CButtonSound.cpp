/*
 * Registers CButtonSound under its name; the empty body exposes no fields.
 */
#include "ui/widgets/CButtonSound.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CButtonSound, "CButtonSound", QuorvEngine::Component) {}
