#include "effects/GlowController.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GlowController, "GlowController", QuorvEngine::Component)
{
    type.Field("m_glowMaterial", &GlowController::m_glowMaterial);
    type.Property("softParticleFactor", &GlowController::softParticleFactor, &GlowController::SetSoftParticleFactor);
    type.Property("color", &GlowController::color, &GlowController::SetColor);
}
