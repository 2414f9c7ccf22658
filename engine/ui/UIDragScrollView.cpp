/*
 * Registers the component's type under its reflected name, with no fields.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIDragScrollView, "QuorvEngine.UIDragScrollView", Component) {}

}  // namespace QuorvEngine
