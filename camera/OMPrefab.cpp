/*
 * Registers the prefab's tag list as its one reflected field.
 */
#include "camera/OMPrefab.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(OMPrefab, "OMPrefab", QuorvEngine::Component)
{
    type.Field("m_prefabTags", &OMPrefab::m_prefabTags);
}
