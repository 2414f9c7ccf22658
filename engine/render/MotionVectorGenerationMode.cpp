/*
 * Registers the sources of motion vectors by name with the type registry, each name paired with
 * the enumerator of the same spelling.
 */
#include "engine/render/MotionVectorGenerationMode.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(MotionVectorGenerationMode, "QuorvEngine.MotionVectorGenerationMode")
{
    type.Add("Camera", MotionVectorGenerationMode::Camera)
        .Add("Object", MotionVectorGenerationMode::Object)
        .Add("ForceNoMotion", MotionVectorGenerationMode::ForceNoMotion);
}

}  // namespace QuorvEngine
