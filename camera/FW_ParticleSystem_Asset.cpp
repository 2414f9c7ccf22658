/*
 * Exposes the component's looping flag and duration to the type registry under their own field
 * names.
 */
#include "camera/FW_ParticleSystem_Asset.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FW_ParticleSystem_Asset, "FW_ParticleSystem_Asset", QuorvEngine::Component)
{
    type.Field("ps_looping", &FW_ParticleSystem_Asset::ps_looping);
    type.Field("ps_duration", &FW_ParticleSystem_Asset::ps_duration);
}
