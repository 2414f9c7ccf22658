#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How a camera would light the scene. Headless nothing is lit; the choice decides which command-buffer
// events a renderer of that kind would reach (the G-buffer ones only in deferred shading).
enum class RenderingPath : int32_t
{
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3,
};
QUORV_DECLARE_TYPE(RenderingPath)

}  // namespace QuorvEngine
