/*
 * Registers the renderer as a Renderer type, with no fields added.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ParticleSystemRenderer, "QuorvEngine.ParticleSystemRenderer", Renderer) {}

}  // namespace QuorvEngine
