/*
 * Registers m_instanceID with the type registry under its own name.
 */
#include "actors/FablewickObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FablewickObject, "FablewickObject", QuorvEngine::Component)
{
    type.Field("m_instanceID", &FablewickObject::m_instanceID);
}
