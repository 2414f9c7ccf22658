/*
 * Draws edge lines over the camera's picture in the image step. Each OnRenderImage first calls
 * CheckResources, which loads the shader, tests the platform and keeps a matching material, then
 * passes the settings on and blits with the pass of the current mode. If a check fails the
 * component disables itself and the picture is copied unchanged. isSupported carries the verdict
 * between the checks: CheckSupport sets it, NotSupported clears it, and CheckResources returns it.
 */
#include "effects/OmbrelEdgeDetectEffect.h"

#include <string>

#include "camera/BrimorMainCamera.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Debug.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSettings.h"

QUORV_REGISTER_ENUM(OmbrelEdgeDetectEffect::EdgeDetectMode, "OmbrelEdgeDetectEffect+EdgeDetectMode")
{
    using M = OmbrelEdgeDetectEffect::EdgeDetectMode;
    type.Add("TriangleDepthNormals", M::TriangleDepthNormals)
        .Add("RobertsCrossDepthNormals", M::RobertsCrossDepthNormals)
        .Add("SobelDepth", M::SobelDepth)
        .Add("SobelDepthThin", M::SobelDepthThin)
        .Add("TriangleLuminance", M::TriangleLuminance);
}

QUORV_REGISTER_TYPE(OmbrelEdgeDetectEffect, "OmbrelEdgeDetectEffect", QuorvEngine::Component)
{
    type.Field("mode", &OmbrelEdgeDetectEffect::mode);
    type.Field("sensitivityDepth", &OmbrelEdgeDetectEffect::sensitivityDepth);
    type.Field("sensitivityNormals", &OmbrelEdgeDetectEffect::sensitivityNormals);
    type.Field("lumThreshhold", &OmbrelEdgeDetectEffect::lumThreshhold);
    type.Field("edgeExp", &OmbrelEdgeDetectEffect::edgeExp);
    type.Field("sampleDistMin", &OmbrelEdgeDetectEffect::sampleDistMin);
    type.Field("sampleDistMax", &OmbrelEdgeDetectEffect::sampleDistMax);
    type.Field("distanceClamp", &OmbrelEdgeDetectEffect::distanceClamp);
    type.Field("fallOff", &OmbrelEdgeDetectEffect::fallOff);
    type.Field("edgesOnly", &OmbrelEdgeDetectEffect::edgesOnly);
    type.Field("edgesOnlyBgColor", &OmbrelEdgeDetectEffect::edgesOnlyBgColor);
}

using QuorvEngine::DepthTextureMode;
using QuorvEngine::SystemInfo;

namespace {

// Names the effect for log messages as entity name followed by type name in brackets; without an
// entity the first part is empty.
std::string EffectName(const QuorvEngine::Component& effect)
{
    return (effect.entity() != nullptr ? effect.entity()->name() : std::string()) + " (" + std::string(effect.GetType().name) + ")";
}

}  // namespace

// CheckResources asks for the mode's textures only when the mode differs from oldMode, so a mode
// that equals it from the start relies on this request.
void OmbrelEdgeDetectEffect::OnEnable() { SetCameraFlag(); }

void OmbrelEdgeDetectEffect::Start() { CheckResources(); }

bool OmbrelEdgeDetectEffect::CheckSupport(bool needDepth)
{
    // Each check starts from a clean verdict, so this has to run before the shader check, whose
    // failure must not be overwritten.
    isSupported = true;
    // The two capability flags are only recorded here; they do not affect the result.
    supportHDRTextures = SystemInfo::SupportsRenderTextureFormat(static_cast<int32_t>(QuorvEngine::RenderTextureFormat::ARGBHalf));
    supportDX11 = SystemInfo::graphicsShaderLevel() >= 50 && SystemInfo::supportsComputeShaders();
    if (!SystemInfo::supportsImageEffects() ||
        (needDepth && !SystemInfo::SupportsRenderTextureFormat(static_cast<int32_t>(QuorvEngine::RenderTextureFormat::Depth))))
    {
        NotSupported();
        return false;
    }
    // The depth flag is added to the camera's mode, which keeps the textures other effects have
    // asked for.
    if (needDepth)
        if (QuorvEngine::Camera* camera = GetComponent<QuorvEngine::Camera>())
            camera->depthTextureMode = camera->depthTextureMode | DepthTextureMode::Depth;
    return true;
}

// Returns a material for the shader, or null on failure. A missing shader disables the component
// but leaves isSupported true, which is why OnRenderImage tests the material as well as the result
// of CheckResources.
QuorvEngine::Material* OmbrelEdgeDetectEffect::CheckShaderAndCreateMaterial(QuorvEngine::Shader* shader, QuorvEngine::Material* existing)
{
    if (shader == nullptr)
    {
        QuorvEngine::Debug::LogError("Missing shader in " + EffectName(*this));
        SetEnabled(false);
        return nullptr;
    }
    if (!shader->isSupported)
    {
        NotSupported();
        QuorvEngine::Debug::LogError("The shader " + shader->name() + " on effect " + EffectName(*this) + " is not supported on this platform!");
        return nullptr;
    }
    // CheckResources runs for every rendered image, so reusing a material already built on this
    // shader avoids making a new one each time.
    if (existing != nullptr && existing->shaderObject() == shader)
        return existing;
    return QuorvEngine::Material::Create(*shader);
}

void OmbrelEdgeDetectEffect::NotSupported()
{
    SetEnabled(false);
    isSupported = false;
}

void OmbrelEdgeDetectEffect::ReportAutoDisable()
{
    QuorvEngine::Debug::LogWarning("The image effect " + EffectName(*this) + " has been disabled as it's not supported on the current platform.");
}

// Returns whether the platform supports the effect. The order matters: the support check resets
// the verdict, the shader check may then clear it, and only afterwards is it reported and
// returned.
bool OmbrelEdgeDetectEffect::CheckResources()
{
    edgeDetectShader = QuorvEngine::Ref<QuorvEngine::Shader>(QuorvEngine::Resources::Load<QuorvEngine::Shader>(c_shaderPath));
    CheckSupport(true);
    edgeDetectMaterial =
        QuorvEngine::Ref<QuorvEngine::Material>(CheckShaderAndCreateMaterial(edgeDetectShader.get(), edgeDetectMaterial.get()));
    if (mode != oldMode)
        SetCameraFlag();
    oldMode = mode;
    if (!isSupported)
        ReportAutoDisable();
    return isSupported;
}

void OmbrelEdgeDetectEffect::SetCameraFlag()
{
    QuorvEngine::Camera* camera = GetComponent<QuorvEngine::Camera>();
    if (camera == nullptr)
        return;
    // TriangleLuminance adds no request here, though CheckSupport(true) still asks for depth.
    // Flags are only added, so those of an earlier mode stay set after a switch.
    if (mode == EdgeDetectMode::TriangleDepthNormals || mode == EdgeDetectMode::RobertsCrossDepthNormals)
        camera->depthTextureMode = camera->depthTextureMode | DepthTextureMode::DepthNormals;
    else if (mode == EdgeDetectMode::SobelDepth || mode == EdgeDetectMode::SobelDepthThin)
        camera->depthTextureMode = camera->depthTextureMode | DepthTextureMode::Depth;
}

void OmbrelEdgeDetectEffect::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    QuorvEngine::Material* material = CheckResources() ? edgeDetectMaterial.get() : nullptr;
    if (material == nullptr)
    {
        // The destination must still receive the picture when the effect cannot run, so it is
        // copied without a material.
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    // Prefers the main camera's far clip, then that of the camera on this entity; with neither, 1
    // leaves the distances undivided.
    const QuorvEngine::Camera* main = BrimorMainCamera::main();
    if (main == nullptr)
        main = GetComponent<QuorvEngine::Camera>();
    const float farClip = main != nullptr ? main->farClipPlane : 1.0f;
    material->SetVector("_Sensitivity", QuorvEngine::Vector4(sensitivityDepth, sensitivityNormals, 1.0f, sensitivityNormals));
    material->SetFloat("_BgFade", edgesOnly);
    material->SetFloat("_SampleDistanceMin", sampleDistMin);
    material->SetFloat("_SampleDistanceMax", sampleDistMax);
    // Distances go to the shader as fractions of the far clip: with a far clip of 100, a clamp of
    // 0.25 becomes 0.0025 and a falloff of 0.5 becomes 0.005.
    material->SetFloat("_distanceClamp", distanceClamp / farClip);
    material->SetFloat("_Falloff", fallOff / farClip);
    material->SetColor("_BgColor", edgesOnlyBgColor);
    material->SetFloat("_Exponent", edgeExp);
    material->SetFloat("_Threshold", lumThreshhold);
    // The mode's value is the shader pass, so SobelDepthThin draws with pass 3. The enum values
    // must keep to the order of the passes in the shader.
    QuorvEngine::Graphics::Blit(source, destination, material, static_cast<int32_t>(mode));
}
