#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Where a particle system's particles live: in its node's space, moving with it, or in the world, left
// behind as it moves. The numbers are those scene data stores.
enum class ParticleSystemSimulationSpace : int32_t
{
    Local = 0,
    World = 1,
};
QUORV_DECLARE_TYPE(ParticleSystemSimulationSpace)

}  // namespace QuorvEngine
