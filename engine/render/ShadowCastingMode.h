#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Whether a renderer casts shadows, from one side or both, or only its shadow shows.
// The numbers are those scene data stores.
enum class ShadowCastingMode : int32_t
{
    Off = 0,
    On = 1,
    TwoSided = 2,
    ShadowsOnly = 3,
};
QUORV_DECLARE_TYPE(ShadowCastingMode)

}  // namespace QuorvEngine
