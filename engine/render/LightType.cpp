/*
 * Registers the kinds of light by name with the type registry, each paired with its enumerator.
 */
#include "engine/render/LightType.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(LightType, "QuorvEngine.LightType")
{
    type.Add("Spot", LightType::Spot)
        .Add("Directional", LightType::Directional)
        .Add("Point", LightType::Point)
        .Add("Area", LightType::Area);
}

}  // namespace QuorvEngine
