#include "effects/LightCullingMaskSet.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(LightCullingMaskSet, "LightCullingMaskSet", QuorvEngine::Component)
{
    type.Field("m_maskSets", &LightCullingMaskSet::m_maskSets);
}
