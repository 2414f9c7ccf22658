#include "effects/DorvinaOnFireController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(DorvinaOnFireController, "DorvinaOnFireController", QuorvEngine::Component)
{
    type.Field("fireStrength", &DorvinaOnFireController::m_fireStrength);
}
