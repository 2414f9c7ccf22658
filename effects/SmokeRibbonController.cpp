#include "effects/SmokeRibbonController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SmokeRibbonController, "SmokeRibbonController", QuorvEngine::Component)
{
    type.Field("maxHeight", &SmokeRibbonController::m_maxHeight);
    type.Field("keyedState", &SmokeRibbonController::m_keyedState);
}
