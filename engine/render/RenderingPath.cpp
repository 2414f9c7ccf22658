/*
 * Registers each rendering path under its name, so reflection can match names to values; a path
 * added to the enum needs an entry here too.
 */
#include "engine/render/RenderingPath.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(RenderingPath, "QuorvEngine.RenderingPath")
{
    type.Add("UsePlayerSettings", RenderingPath::UsePlayerSettings)
        .Add("VertexLit", RenderingPath::VertexLit)
        .Add("Forward", RenderingPath::Forward)
        .Add("DeferredLighting", RenderingPath::DeferredLighting)
        .Add("DeferredShading", RenderingPath::DeferredShading);
}

}  // namespace QuorvEngine
