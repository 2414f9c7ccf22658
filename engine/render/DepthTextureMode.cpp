/*
 * Registers the depth texture modes for reflection as flags, because the values are bits that
 * combine: Depth with MotionVectors is 1 | 4 = 5.
 */
#include "engine/render/DepthTextureMode.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(DepthTextureMode, "QuorvEngine.DepthTextureMode")
{
    type.Flags()
        .Add("None", DepthTextureMode::None)
        .Add("Depth", DepthTextureMode::Depth)
        .Add("DepthNormals", DepthTextureMode::DepthNormals)
        .Add("MotionVectors", DepthTextureMode::MotionVectors);
}

}  // namespace QuorvEngine
