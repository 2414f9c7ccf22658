/*
 * Registers the two texture lists and the lightmap mode by name, which lets reflection reach them.
 */
#include "effects/OMLightmapData.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(OMLightmapData, "OMLightmapData", QuorvEngine::Component)
{
    type.Field("m_textures", &OMLightmapData::m_textures);
    type.Field("m_texturesNear", &OMLightmapData::m_texturesNear);
    type.Field("m_lightmapMode", &OMLightmapData::m_lightmapMode);
}
