#include "engine/render/ImageEffects.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ImageEffect, "QuorvEngine.ImageEffect", Component) { type.Abstract(); }
QUORV_REGISTER_TYPE(PreAlphaDepthOfFieldEffect, "QuorvEngine.PreAlphaDepthOfFieldEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(DepthOfFieldEffect, "QuorvEngine.DepthOfFieldEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(BloomEffect, "QuorvEngine.BloomEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(FastBloomEffect, "QuorvEngine.FastBloomEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(ToneMappingColorGradingEffect, "QuorvEngine.ToneMappingColorGradingEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(VignetteAndChromaticAberrationEffect, "QuorvEngine.VignetteAndChromaticAberrationEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(AntiAliasingEffect, "QuorvEngine.AntiAliasingEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(ScreenSpaceAmbientOcclusionEffect, "QuorvEngine.ScreenSpaceAmbientOcclusionEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(ScreenSpaceAmbientObscuranceEffect, "QuorvEngine.ScreenSpaceAmbientObscuranceEffect", ImageEffect) {}
QUORV_REGISTER_TYPE(SunShaftsEffect, "QuorvEngine.SunShaftsEffect", ImageEffect) {}

QUORV_REGISTER_TYPE(BlurEffect, "QuorvEngine.BlurEffect", ImageEffect)
{
    type.Field("blurIterations", &BlurEffect::blurIterations);
    type.Field("downsample", &BlurEffect::downsample);
    type.Field("blurSize", &BlurEffect::blurSize);
}

}  // namespace QuorvEngine
