/*
 * Registers the two lightmap modes by name with the type registry, each paired with its
 * enumerator.
 */
#include "engine/render/LightmapsMode.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(LightmapsMode, "QuorvEngine.LightmapsMode")
{
    type.Add("NonDirectional", LightmapsMode::NonDirectional)
        .Add("CombinedDirectional", LightmapsMode::CombinedDirectional);
}

}  // namespace QuorvEngine
