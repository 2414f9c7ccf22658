/*
 * Registers the image effects for reflection and gives them shared start-up checks. An effect asks
 * CheckSupport about the device, then CheckShaderAndCreateMaterial for each material it needs; a
 * failed check disables the component and logs why. Both use NotSupported, which pairs the
 * switch-off with the warning.
 */
#include "engine/render/ImageEffects.h"

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSettings.h"

namespace QuorvEngine {

// The base is registered as abstract, since it only serves the concrete effects below.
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

// Only the blur has settings of its own, so it alone lists fields for reflection.
QUORV_REGISTER_TYPE(BlurEffect, "QuorvEngine.BlurEffect", ImageEffect)
{
    type.Field("blurIterations", &BlurEffect::blurIterations);
    type.Field("downsample", &BlurEffect::downsample);
    type.Field("blurSize", &BlurEffect::blurSize);
}

bool ImageEffect::CheckSupport(bool needDepth)
{
    // The depth format is asked about only when the effect needs depth.
    if (!SystemInfo::supportsImageEffects() ||
        (needDepth && !SystemInfo::SupportsRenderTextureFormat(static_cast<int32_t>(RenderTextureFormat::Depth))))
    {
        NotSupported();
        return false;
    }
    // The bit is added to what the camera already has, so requests of other effects survive:
    // MotionVectors (4) becomes 5. An effect with no camera beside it skips this and still passes.
    if (needDepth)
        if (Camera* camera = GetComponent<Camera>())
            camera->depthTextureMode = camera->depthTextureMode | DepthTextureMode::Depth;
    return true;
}

// Callers should keep the result and pass it back as existing; otherwise a material is created on
// every call. A null result means the effect has already been switched off.
Material* ImageEffect::CheckShaderAndCreateMaterial(Shader* shader, Material* existing)
{
    if (shader == nullptr)
    {
        // A missing shader is an error of setup, not of the platform, so it gets its own message
        // and not the platform warning.
        Debug::LogError("Missing shader in " + std::string(GetType().name) + " on " + (entity() != nullptr ? entity()->name() : ""));
        SetEnabled(false);
        return nullptr;
    }
    if (!shader->isSupported)
    {
        // Logs twice: the general warning naming the effect, then an error naming the shader that
        // caused it.
        NotSupported();
        Debug::LogError("The shader " + shader->name() + " on effect " + std::string(GetType().name) +
                        " is not supported on this platform!");
        return nullptr;
    }
    // The comparison is by shader object, so a material whose shader was swapped is replaced by
    // one made from the wanted shader.
    if (existing != nullptr && existing->shaderObject() == shader)
        return existing;
    return Material::Create(*shader);
}

void ImageEffect::NotSupported()
{
    SetEnabled(false);
    ReportAutoDisable();
}

// Leaves the enabled state alone. The entity may be absent, in which case the message holds the
// type name only.
void ImageEffect::ReportAutoDisable()
{
    const std::string name = (entity() != nullptr ? entity()->name() : std::string()) + " (" + GetType().name + ")";
    Debug::LogWarning("The image effect " + name + " has been disabled as it's not supported on the current platform.");
}

}  // namespace QuorvEngine
