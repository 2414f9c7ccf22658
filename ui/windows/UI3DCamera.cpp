#include "ui/windows/UI3DCamera.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(UI3DCamera, "UI3DCamera", QuorvEngine::Component) {}
