#include "audio/ZaltAudioEmitterRoom.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZaltAudioEmitterRoom, "ZaltAudioEmitterRoom", QuorvEngine::Component) {}
