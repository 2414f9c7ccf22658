#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How a light casts shadows. The numbers are stored in story data (a light instance keeps its mode as
// this number), so they are fixed: never renumber or reorder.
enum class LightShadows : int32_t
{
    None = 0,
    Hard = 1,
    Soft = 2,
};
QUORV_DECLARE_TYPE(LightShadows)

}  // namespace QuorvEngine
