#include "effects/SkydomeController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SkydomeController, "SkydomeController", QuorvEngine::Component)
{
    type.Field("textureFade", &SkydomeController::m_textureFade);
}
