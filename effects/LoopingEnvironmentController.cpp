#include "effects/LoopingEnvironmentController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(LoopingEnvironmentController, "LoopingEnvironmentController", QuorvEngine::Component)
{
    type.Field("m_currentNTime", &LoopingEnvironmentController::m_currentNTime);
}
