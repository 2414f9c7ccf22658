#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace QuorvEngine {

class Material;
class Shader;

// The engine's full-screen image effects on a camera. Nothing is drawn: each is a component that is
// switched on or off, and the blur keeps the settings the game sets. The base gives every effect the
// device checks it starts with and the materials it draws with.
class ImageEffect : public Component
{
    QUORV_TYPE(ImageEffect, Component)

public:
    // Whether the device runs image effects (and, when asked, makes depth textures, which the camera is
    // then asked for). When not, the effect switches itself off with the engine-log warning "The image
    // effect <name> has been disabled as it's not supported on the current platform.".
    bool CheckSupport(bool needDepth = false);
    // The material to draw the shader with: existing when it already uses the shader, else a new one
    // from the shader's defaults. With no shader, or one the device cannot run, the effect switches
    // itself off and there is none.
    Material* CheckShaderAndCreateMaterial(Shader* shader, Material* existing);
    // Switches the effect off with the warning above.
    void NotSupported();
    // The warning alone, for an effect that goes on in a lesser form.
    void ReportAutoDisable();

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
