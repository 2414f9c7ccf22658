#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Whether the lightmaps carry a directional texture beside the colour one.
// The numbers are those scene data stores.
enum class LightmapsMode : int32_t
{
    NonDirectional = 0,
    CombinedDirectional = 1,
};
QUORV_DECLARE_TYPE(LightmapsMode)

}  // namespace QuorvEngine
