#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How fog thickens with distance.
// The numbers are those scene data stores.
enum class FogMode : int32_t
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};
QUORV_DECLARE_TYPE(FogMode)

}  // namespace QuorvEngine
