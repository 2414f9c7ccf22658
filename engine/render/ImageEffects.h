#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace QuorvEngine {

// The engine's full-screen image effects on a camera. Nothing is drawn: each is a component that is
// switched on or off, and the blur keeps the settings the game sets.
class ImageEffect : public Component
{
    QUORV_TYPE(ImageEffect, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

// The older depth of field that blends transparent objects in before focusing.
class PreAlphaDepthOfFieldEffect : public ImageEffect
{
    QUORV_TYPE(PreAlphaDepthOfFieldEffect, ImageEffect)
};

class DepthOfFieldEffect : public ImageEffect
{
    QUORV_TYPE(DepthOfFieldEffect, ImageEffect)
};

class BloomEffect : public ImageEffect
{
    QUORV_TYPE(BloomEffect, ImageEffect)
};

// A cheaper bloom for weaker devices.
class FastBloomEffect : public ImageEffect
{
    QUORV_TYPE(FastBloomEffect, ImageEffect)
};

class ToneMappingColorGradingEffect : public ImageEffect
{
    QUORV_TYPE(ToneMappingColorGradingEffect, ImageEffect)
};

class VignetteAndChromaticAberrationEffect : public ImageEffect
{
    QUORV_TYPE(VignetteAndChromaticAberrationEffect, ImageEffect)
};

class AntiAliasingEffect : public ImageEffect
{
    QUORV_TYPE(AntiAliasingEffect, ImageEffect)
};

class ScreenSpaceAmbientOcclusionEffect : public ImageEffect
{
    QUORV_TYPE(ScreenSpaceAmbientOcclusionEffect, ImageEffect)
};

class ScreenSpaceAmbientObscuranceEffect : public ImageEffect
{
    QUORV_TYPE(ScreenSpaceAmbientObscuranceEffect, ImageEffect)
};

class SunShaftsEffect : public ImageEffect
{
    QUORV_TYPE(SunShaftsEffect, ImageEffect)
};

// Blurs the whole view: the image is scaled down downsample times (halving each time), then blurred
// blurIterations times with a spread of blurSize.
class BlurEffect : public ImageEffect
{
    QUORV_TYPE(BlurEffect, ImageEffect)

public:
    int32_t blurIterations = 1;
    int32_t downsample = 1;
    float blurSize = 3.0f;
};

}  // namespace QuorvEngine
