/*
 * Registers the component and its one reference, the character's standing point, with the
 * reflection system.
 */
#include "screens/CustomizationContainerObj.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CustomizationContainerObj, "CustomizationContainerObj", QuorvEngine::Component)
{
    type.Field("m_charTransformObj", &CustomizationContainerObj::m_charTransformObj);
}
