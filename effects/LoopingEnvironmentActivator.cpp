/*
 * Registers the activator with the type registry, exposing its controller reference and its
 * environment name as named fields.
 */
#include "effects/LoopingEnvironmentActivator.h"

#include "effects/LoopingEnvironmentController.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(LoopingEnvironmentActivator, "LoopingEnvironmentActivator", QuorvEngine::Component)
{
    type.Field("m_primaryControl", &LoopingEnvironmentActivator::m_primaryControl);
    type.Field("m_environmentName", &LoopingEnvironmentActivator::m_environmentName);
}
