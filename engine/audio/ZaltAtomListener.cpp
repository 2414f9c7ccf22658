/*
 * Registers the listener type by its full name, listing no fields.
 */
#include "engine/audio/ZaltAtomListener.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ZaltAtomListener, "QuorvEngine.ZaltAtomListener", Component) {}

}  // namespace QuorvEngine
