#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Where a renderer's motion vectors come from: the camera's movement alone, its own, or none.
// The numbers are those scene data stores.
enum class MotionVectorGenerationMode : int32_t
{
    Camera = 0,
    Object = 1,
    ForceNoMotion = 2,
};
QUORV_DECLARE_TYPE(MotionVectorGenerationMode)

}  // namespace QuorvEngine
