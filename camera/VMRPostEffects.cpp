#include "camera/VMRPostEffects.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(VMRPostEffects, "VMRPostEffects", QuorvEngine::ImageEffect) {}
