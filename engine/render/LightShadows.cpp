/*
 * Registers the shadow modes by name with the type registry, each paired with its enumerator.
 */
#include "engine/render/LightShadows.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(LightShadows, "QuorvEngine.LightShadows")
{
    type.Add("None", LightShadows::None).Add("Hard", LightShadows::Hard).Add("Soft", LightShadows::Soft);
}

}  // namespace QuorvEngine
