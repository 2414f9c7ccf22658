/*
 * Registers the component by name; its binding logic is inline in the class.
 */
#include "tools/ModelGizmo.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ModelGizmo, "ModelGizmo", QuorvEngine::Component) {}
