#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// The kind of a light. The numbers are stored in story data (a light instance keeps its kind as this
// number), so they are fixed: never renumber or reorder.
enum class LightType : int32_t
{
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};
QUORV_DECLARE_TYPE(LightType)

}  // namespace QuorvEngine
