#include "actors/CharController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CharController, "CharController", QuorvEngine::Component) {}
