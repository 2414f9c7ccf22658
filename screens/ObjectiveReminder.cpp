#include "screens/ObjectiveReminder.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ObjectiveReminder, "ObjectiveReminder", QuorvEngine::Component) {}
