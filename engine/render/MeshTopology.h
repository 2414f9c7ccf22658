#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How a sub-mesh's indices make faces: three a triangle or four a quad.
enum class MeshTopology : int32_t
{
    Triangles = 0,
    Quads = 2,
};
QUORV_DECLARE_TYPE(MeshTopology)

}  // namespace QuorvEngine
