#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// What a camera clears its viewport to before it draws. The numbers are those scene data stores.
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};
QUORV_DECLARE_TYPE(CameraClearFlags)

}  // namespace QuorvEngine
