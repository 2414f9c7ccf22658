/*
 * Registers the names of the texture filter, wrap and render target format enums for reflection.
 */
#include "engine/render/TextureSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(FilterMode, "QuorvEngine.FilterMode")
{
    type.Add("Point", FilterMode::Point).Add("Bilinear", FilterMode::Bilinear).Add("Trilinear", FilterMode::Trilinear);
}

QUORV_REGISTER_ENUM(TextureWrapMode, "QuorvEngine.TextureWrapMode")
{
    type.Add("Repeat", TextureWrapMode::Repeat).Add("Clamp", TextureWrapMode::Clamp);
}

QUORV_REGISTER_ENUM(RenderTextureFormat, "QuorvEngine.RenderTextureFormat")
{
    // Each name is tied to its enumerator, not to its place in the chain: the values jump from 2
    // to 11 to 14.
    type.Add("ARGB32", RenderTextureFormat::ARGB32)
        .Add("Depth", RenderTextureFormat::Depth)
        .Add("ARGBHalf", RenderTextureFormat::ARGBHalf)
        .Add("ARGBFloat", RenderTextureFormat::ARGBFloat)
        .Add("RFloat", RenderTextureFormat::RFloat);
}

}  // namespace QuorvEngine
