/*
 * Registers the fog modes by name for reflection; the numbering starts at 1, so 0 names no mode.
 */
#include "engine/render/FogMode.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(FogMode, "QuorvEngine.FogMode")
{
    type.Add("Linear", FogMode::Linear)
        .Add("Exponential", FogMode::Exponential)
        .Add("ExponentialSquared", FogMode::ExponentialSquared);
}

}  // namespace QuorvEngine
