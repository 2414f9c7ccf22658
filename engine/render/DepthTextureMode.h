#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Which extra screen textures a camera is asked to make for the image effects that read them.
enum class DepthTextureMode : int32_t
{
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};
QUORV_DECLARE_TYPE(DepthTextureMode)

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b)
{
    return static_cast<DepthTextureMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b)
{
    return static_cast<DepthTextureMode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr DepthTextureMode operator~(DepthTextureMode a) { return static_cast<DepthTextureMode>(~static_cast<int32_t>(a)); }

}  // namespace QuorvEngine
