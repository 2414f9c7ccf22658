/*
 * Holds two full-screen camera effects and a component that publishes character lighting values.
 * Both effects take the same path in OnRenderImage: PrepareEffect supplies the material and
 * camera, the shader inputs are filled in, and Blit draws the source into the destination through
 * the material. If the material or camera is missing, the picture is copied unchanged, so the
 * destination still gets an image. OnDisable passes the material to the asset store for unloading.
 * VMRDeferredSetup draws nothing itself and works through shader globals.
 */
#include "camera/VMRPostEffects.h"

#include <array>

#include "engine/assets/AssetStore.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"

QUORV_REGISTER_TYPE(VMRPostEffects, "VMRPostEffects", QuorvEngine::ImageEffect)
{
    type.Field("m_lwTintColor", &VMRPostEffects::m_lwTintColor);
    type.Field("m_lwEnvBlur", &VMRPostEffects::m_lwEnvBlur);
    type.Field("m_lwMaskBlur", &VMRPostEffects::m_lwMaskBlur);
    type.Field("m_lwEnvMultiply", &VMRPostEffects::m_lwEnvMultiply);
    type.Field("m_lwMaskAdd", &VMRPostEffects::m_lwMaskAdd);
}
QUORV_REGISTER_TYPE(VMRSunWashEffect, "VMRSunWashEffect", QuorvEngine::ImageEffect)
{
    type.Field("m_lightColor", &VMRSunWashEffect::m_lightColor);
    type.Field("m_lightDepth", &VMRSunWashEffect::m_lightDepth);
}
QUORV_REGISTER_TYPE(VMRDeferredSetup, "VMRDeferredSetup", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(CameraEffectsSwapper, "CameraEffectsSwapper", QuorvEngine::Component) {}

using QuorvEngine::Color;
using QuorvEngine::Vector3;
using QuorvEngine::Vector4;

namespace {

// The shared resource check of the full-screen effects: the material, or none when the picture is to
// be copied unchanged. A device without 3D textures is warned about but still drawn for.
QuorvEngine::Material* PrepareEffect(QuorvEngine::ImageEffect& effect, QuorvEngine::Shader* shader,
                                     QuorvEngine::Ref<QuorvEngine::Material>& material,
                                     QuorvEngine::Ref<QuorvEngine::Camera>& camera)
{
    // The current material goes in and the result is stored back in the effect's own member, which
    // is the reference that OnDisable later releases.
    material = effect.CheckShaderAndCreateMaterial(shader, material.get());
    if (!material)
        return nullptr;
    // Looked up only while unset, so a camera assigned beforehand is kept. The lookup can still
    // find none, which is why callers test the camera as well as the returned material.
    if (!camera)
        camera = effect.GetComponent<QuorvEngine::Camera>();
    const bool supported = effect.CheckSupport();
    if (supported && !QuorvEngine::SystemInfo::supports3DTextures())
        effect.ReportAutoDisable();
    return supported ? material.get() : nullptr;
}

// Shared by both effects' OnDisable. An effect that never got a material has nothing to unload.
void ReleaseMaterial(QuorvEngine::Ref<QuorvEngine::Material>& material)
{
    if (QuorvEngine::Material* mat = material.get())
        QuorvEngine::AssetStore::Instance().Unload(mat);
}

// Widens a vector for the shader calls with w set to 0, for positions as well as directions.
Vector4 Point(const Vector3& v)
{
    return Vector4(v.x, v.y, v.z, 0.0f);
}

}  // namespace

void VMRPostEffects::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    QuorvEngine::Material* mat = PrepareEffect(*this, m_shader.get(), m_material, m_cameraVMR);
    QuorvEngine::Camera* camera = m_cameraVMR.get();
    if (mat == nullptr || camera == nullptr)
    {
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    QuorvEngine::Matrix4x4 rotateEnv = camera->worldToCameraMatrix();
    rotateEnv.SetRow(3, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    mat->SetMatrix("_RotateEnvMatrix", rotateEnv);
    // The view matrix is applied first and the projection second, so the inverse leads from clip
    // space back to world space.
    mat->SetMatrix("_InvViewProjectionMatrix", (camera->projectionMatrix() * camera->worldToCameraMatrix()).inverse());
    const Vector3 forward = camera->entity()->transform()->forward();
    // The y and z components change places: a forward of (0, 0, 1) is sent as (0, 1, 0).
    mat->SetVector("_CenterDir", Vector4(forward.x, forward.z, forward.y, 0.0f));
    mat->SetColor("_LensTintColor", m_lwTintColor);
    mat->SetTexture("_whackCube", m_lensWhackCubemap.get());
    mat->SetTexture("_envCube", m_lwEnvCubemap.get());
    // The shader gets four separate settings packed in one vector, so their order here is part of
    // the contract with it.
    mat->SetVector("_LensParams", Vector4(m_lwEnvBlur, m_lwMaskBlur, m_lwEnvMultiply, m_lwMaskAdd));

    mat->SetVector("UVScaleBias", Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    mat->SetVector("KZXColorStrokesLightSrcPos0", m_KZXColorStrokesLightSrcPos0);
    mat->SetVector("KZXColorStrokesLightSrcSize0", m_KZXColorStrokesLightSrcSize0);
    const Color& c0 = m_KZXColorStrokesLightSrcColor0;
    // Brightened sixteenfold with alpha left alone: the default (1, 0.6, 0.45, 0.01) is sent as
    // (16, 9.6, 7.2, 0.01).
    mat->SetColor("KZXColorStrokesLightSrcColor0", Color(c0.r * 16.0f, c0.g * 16.0f, c0.b * 16.0f, c0.a));
    mat->SetVector("KZXColorStrokesLightSrcPos1", m_KZXColorStrokesLightSrcPos1);
    mat->SetVector("KZXColorStrokesLightSrcSize1", m_KZXColorStrokesLightSrcSize1);
    const Color& c1 = m_KZXColorStrokesLightSrcColor1;
    // Shifted down by 1, so a component below 1 is sent as a negative number: the default (0.02,
    // 0.02, 0.09) becomes (-0.98, -0.98, -0.91). Alpha is unchanged.
    mat->SetColor("KZXColorStrokesLightSrcColor1", Color(c1.r - 1.0f, c1.g - 1.0f, c1.b - 1.0f, c1.a));
    mat->SetVector("KZXColorStrokesBackBlendDistances", m_KZXColorStrokesBackBlendDistances);
    QuorvEngine::Graphics::Blit(source, destination, mat);
}

void VMRPostEffects::OnDisable()
{
    ReleaseMaterial(m_material);
}

void VMRSunWashEffect::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    QuorvEngine::Material* mat = PrepareEffect(*this, m_shader.get(), m_material, m_cameraVMR);
    QuorvEngine::Camera* camera = m_cameraVMR.get();
    if (mat == nullptr || camera == nullptr)
    {
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    // Corners come lower left, upper left, upper right, lower right; the shader wants bottom-left,
    // bottom-right, top-left, top-right.
    std::array<Vector3, 4> corners;
    // The rectangle spans the whole viewport, and the corners are taken at the far plane.
    camera->CalculateFrustumCorners(QuorvEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f), camera->farClipPlane, corners);
    const QuorvEngine::Transform* transform = camera->entity()->transform();
    QuorvEngine::Matrix4x4 frustum;
    // The source indices run 0, 3, 1, 2 to turn the corner order into the row order the shader
    // wants. The corners pass through TransformVector, while the camera's position is sent
    // separately as _CameraWS.
    frustum.SetRow(0, Point(transform->TransformVector(corners[0])));
    frustum.SetRow(1, Point(transform->TransformVector(corners[3])));
    frustum.SetRow(2, Point(transform->TransformVector(corners[1])));
    frustum.SetRow(3, Point(transform->TransformVector(corners[2])));
    mat->SetMatrix("_FrustumCornersWS", frustum);
    mat->SetVector("_CameraWS", Point(transform->position()));
    const QuorvEngine::Transform* sun = m_sunPosition.get();
    // Without a sun transform the world origin stands in for its position.
    mat->SetVector("_SunWS", Point(sun != nullptr ? sun->position() : Vector3::zero));
    mat->SetColor("_LightColor", m_lightColor);
    mat->SetFloat("_LightDepth", m_lightDepth);
    QuorvEngine::Graphics::Blit(source, destination, mat);
}

void VMRSunWashEffect::OnDisable()
{
    ReleaseMaterial(m_material);
}

namespace {

const Vector3 c_eyeSpecPositionWorld(0.0f, 0.0f, 0.0f);
const Vector3 c_eyeSpecPositionLocal(2.0f, 1.0f, 4.0f);

}  // namespace

// Overwrites whatever the members held before. The colours are byte values scaled to 0..1: 116 /
// 255 is about 0.455 and 18 / 255 about 0.071.
void VMRDeferredSetup::Start()
{
    m_skinSSS = Color(1.0f, 116.0f / 255.0f, 116.0f / 255.0f, 18.0f / 255.0f);
    m_skinSpec = Color(7.0f / 255.0f, 7.0f / 255.0f, 7.0f / 255.0f, 1.0f);
    m_hairSpec = Color(0.0f, 0.0f, 0.0f, 1.0f);
    m_eyeSpecPositionWorld = c_eyeSpecPositionWorld;
    m_eyeSpecPositionLocal = c_eyeSpecPositionLocal;
}

void VMRDeferredSetup::Update()
{
    // Without a ramp the global texture is not touched, so one set earlier stays in force.
    if (QuorvEngine::Texture2D* ramp = m_globalLightRamp.get())
        QuorvEngine::Shader::SetGlobalTexture("_VMRGlobalLightRamp", ramp);
    // The three colours are read from the members each frame, so a change made after Start is
    // published at the next Update.
    QuorvEngine::Shader::SetGlobalColor("_VMRSkinSSS", m_skinSSS);
    QuorvEngine::Shader::SetGlobalColor("_VMRSkinSpec", m_skinSpec);
    QuorvEngine::Shader::SetGlobalColor("_VMRHairSpec", m_hairSpec);
    // Unlike the colours, the eye positions are reset before they are published, so a value
    // written to these members from outside never reaches the shaders. To move them, change the
    // constants.
    m_eyeSpecPositionWorld = c_eyeSpecPositionWorld;
    m_eyeSpecPositionLocal = c_eyeSpecPositionLocal;
    QuorvEngine::Shader::SetGlobalVector("_VMREyeSpecPositionWorld", Point(m_eyeSpecPositionWorld));
    QuorvEngine::Shader::SetGlobalVector("_VMREyeSpecPositionLocal", Point(m_eyeSpecPositionLocal));
}
