#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How a texture is sampled between its pixels.
enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};
QUORV_DECLARE_TYPE(FilterMode)

// What a texture gives outside 0..1.
enum class TextureWrapMode : int32_t
{
    Repeat = 0,
    Clamp = 1,
};
QUORV_DECLARE_TYPE(TextureWrapMode)

// The pixel layouts of a render target.
enum class RenderTextureFormat : int32_t
{
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    ARGBFloat = 11,
    RFloat = 14,
};
QUORV_DECLARE_TYPE(RenderTextureFormat)

}  // namespace QuorvEngine
