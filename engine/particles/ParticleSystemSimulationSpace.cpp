/*
 * Registers the enum's values under the names Local and World, so reflection can match a name to
 * its value.
 */
#include "engine/particles/ParticleSystemSimulationSpace.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(ParticleSystemSimulationSpace, "QuorvEngine.ParticleSystemSimulationSpace")
{
    type.Add("Local", ParticleSystemSimulationSpace::Local).Add("World", ParticleSystemSimulationSpace::World);
}

}  // namespace QuorvEngine
