#include "effects/WetStrengthController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WetStrengthController, "WetStrengthController", QuorvEngine::Component)
{
    type.Field("wetStrength", &WetStrengthController::m_wetStrength);
}
