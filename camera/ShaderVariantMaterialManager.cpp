/*
 * Registers a component type that adds no reflected fields.
 */
#include "camera/ShaderVariantMaterialManager.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ShaderVariantMaterialManager, "ShaderVariantMaterialManager", QuorvEngine::Component)
{
}
