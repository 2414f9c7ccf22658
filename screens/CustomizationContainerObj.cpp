#include "screens/CustomizationContainerObj.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CustomizationContainerObj, "CustomizationContainerObj", QuorvEngine::Component) {}
