/*
 * Registers the 2D body with the type registry, exposing isKinematic as its one property.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Rigidbody2D, "QuorvEngine.Rigidbody2D", Component)
{
    type.Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic);
}

}  // namespace QuorvEngine
