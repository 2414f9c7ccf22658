/*
 * Registers the listener as a component type, with an empty body.
 */
#include "engine/audio/AudioListener.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(AudioListener, "QuorvEngine.AudioListener", Component) {}

}  // namespace QuorvEngine
