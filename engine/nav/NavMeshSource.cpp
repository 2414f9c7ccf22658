/*
 * Registers the walkable-ground marker for reflection, with its area as a field.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(NavMeshSource, "QuorvEngine.NavMeshSource", Component) { type.Field("area", &NavMeshSource::area); }

}  // namespace QuorvEngine
