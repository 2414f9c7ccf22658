/*
 * Registers the four shadow casting modes with the reflection registry, pairing each enumerator
 * with the text name it goes by.
 */
#include "engine/render/ShadowCastingMode.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(ShadowCastingMode, "QuorvEngine.ShadowCastingMode")
{
    type.Add("Off", ShadowCastingMode::Off)
        .Add("On", ShadowCastingMode::On)
        .Add("TwoSided", ShadowCastingMode::TwoSided)
        .Add("ShadowsOnly", ShadowCastingMode::ShadowsOnly);
}

}  // namespace QuorvEngine
