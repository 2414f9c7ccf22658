#include "camera/FollowCamera.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FollowCamera, "FollowCamera", QuorvEngine::Component) {}
