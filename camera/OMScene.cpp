#include "camera/OMScene.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(OMScene, "OMScene", QuorvEngine::Component) {}
