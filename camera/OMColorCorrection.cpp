#include "camera/OMColorCorrection.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(OMColorCorrection, "OMColorCorrection", QuorvEngine::ImageEffect) {}
