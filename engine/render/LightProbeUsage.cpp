/*
 * Registers the light probe usages by name for reflection, as single choices and not as flags to
 * combine.
 */
#include "engine/render/LightProbeUsage.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(LightProbeUsage, "QuorvEngine.LightProbeUsage")
{
    type.Add("Off", LightProbeUsage::Off)
        .Add("BlendProbes", LightProbeUsage::BlendProbes)
        .Add("UseProxyVolume", LightProbeUsage::UseProxyVolume);
}

}  // namespace QuorvEngine
