/*
 * Registers the face layouts by name; their values are 0 and 2, without 1.
 */
#include "engine/render/MeshTopology.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(MeshTopology, "QuorvEngine.MeshTopology")
{
    type.Add("Triangles", MeshTopology::Triangles).Add("Quads", MeshTopology::Quads);
}

}  // namespace QuorvEngine
