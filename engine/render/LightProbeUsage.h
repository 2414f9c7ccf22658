#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// How a renderer takes light from the light probes. The numbers are those scene data stores.
enum class LightProbeUsage : int32_t
{
    Off = 0,
    BlendProbes = 1,
    UseProxyVolume = 2,
};
QUORV_DECLARE_TYPE(LightProbeUsage)

}  // namespace QuorvEngine
