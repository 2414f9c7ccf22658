/*
 * Renders a planar mirror: a companion camera draws the mirrored scene into a texture that the
 * mirror's materials show. Awake creates texture and camera and binds the texture; Update switches
 * the companion by distance, and OnWillRenderObject asks it to enable its camera. Around its
 * render, PrerenderSetup sets the mirrored view and hides chosen objects, and PostRenderCleanup
 * shows them again. The static s_blockMirrorRenders holds for all mirrors at once and makes these
 * per-frame steps return early, apart from the culling reset.
 */
#include "effects/MirrorReflection.h"

#include <string>

#include "camera/BrimorMainCamera.h"
#include "effects/MirrorReflectionCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/HideFlags.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/GL.h"
#include "engine/render/RenderingPath.h"
#include "engine/render/TextureSettings.h"
#include "foundation/output/Output.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"

using QuorvEngine::Camera;
using QuorvEngine::Matrix4x4;
using QuorvEngine::Vector3;
using QuorvEngine::Vector4;

QUORV_REGISTER_TYPE(MirrorReflection, "MirrorReflection", QuorvEngine::Component)
{
    type.Field("m_TextureSize", &MirrorReflection::m_TextureSize);
    type.Field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset);
    type.Field("m_objectsToDisable", &MirrorReflection::m_objectsToDisable);
    type.Field("m_farClip", &MirrorReflection::m_farClip);
    type.Field("m_drawDistance", &MirrorReflection::m_drawDistance);
    type.Field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers);
    type.Field("m_renderer", &MirrorReflection::m_renderer);
}

namespace {

// Screens at least this high get an anti-aliased reflection at the higher effects qualities.
constexpr int32_t c_antiAliasingScreenHeight = 801;

bool LevelLoading()
{
    const GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->levelManager() : nullptr;
    return levels != nullptr && levels->LoadInProgress();
}

void SetActiveAll(const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& objects, bool active)
{
    for (const QuorvEngine::Ref<QuorvEngine::Entity>& object : objects)
        if (QuorvEngine::Entity* entity = object.get())
            entity->SetActive(active);
}

}  // namespace

// Builds the matrix that mirrors points in the plane with normal x, y, z and distance term w. For
// normal (0, 1, 0) and w = -2, m11 is -1 and m13 is 4, so a point at height 3 lands at -3 + 4 = 1,
// as far below height 2 as it was above. The normal must have length 1, or the result is no longer
// a pure reflection.
void MirrorReflection::CalculateReflectionMatrix(Matrix4x4& matrix, const Vector4& plane)
{
    matrix.m00 = 1.0f - 2.0f * plane.x * plane.x;
    matrix.m01 = -2.0f * plane.x * plane.y;
    matrix.m02 = -2.0f * plane.x * plane.z;
    matrix.m03 = -2.0f * plane.w * plane.x;
    matrix.m10 = -2.0f * plane.y * plane.x;
    matrix.m11 = 1.0f - 2.0f * plane.y * plane.y;
    matrix.m12 = -2.0f * plane.y * plane.z;
    matrix.m13 = -2.0f * plane.w * plane.y;
    matrix.m20 = -2.0f * plane.z * plane.x;
    matrix.m21 = -2.0f * plane.z * plane.y;
    matrix.m22 = 1.0f - 2.0f * plane.z * plane.z;
    matrix.m23 = -2.0f * plane.w * plane.z;
    matrix.m30 = 0.0f;
    matrix.m31 = 0.0f;
    matrix.m32 = 0.0f;
    matrix.m33 = 1.0f;
}

// Gives the plane in the camera's own space as a normal and a distance term: for a point on the
// plane, its dot product with the normal plus w is 0. The point is first pushed along the normal
// by m_ClipPlaneOffset; a sideSign of -1 turns the plane to face the other way.
Vector4 MirrorReflection::CameraSpacePlane(const Camera& camera, const Vector3& position, const Vector3& normal, float sideSign) const
{
    const Vector3 offsetPosition = position + normal * m_ClipPlaneOffset;
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Vector3 point = view.MultiplyPoint(offsetPosition);
    const Vector3 direction = view.MultiplyVector(normal).normalized() * sideSign;
    return Vector4(direction.x, direction.y, direction.z, -Vector3::Dot(point, direction));
}

void MirrorReflection::UpdateCameraModes(const Camera* source, Camera* target) const
{
    if (source == nullptr || target == nullptr)
        return;
    CommonTools::Output::Msg(std::string(c_logPrefix) + m_cameraName + " UpdateCameraModes");
    target->backgroundColor = source->backgroundColor;
    // Without a far distance of its own the reflection reaches a tenth as far as the source: 1000
    // becomes 100.
    target->farClipPlane = m_farClip > 0.0f ? m_farClip : source->farClipPlane / 10.0f;
    target->nearClipPlane = source->nearClipPlane;
    target->orthographic = source->orthographic;
    target->fieldOfView = source->fieldOfView;
    target->SetAspect(source->aspect());
    target->orthographicSize = source->orthographicSize;
}

void MirrorReflection::Awake()
{
    CommonTools::Output::Msg(std::string(c_logPrefix) + "Mirror Awake " + entity()->name());
    // Creation comes first because the steps below need its camera and its texture.
    CreateMirrorObjects();
    UpdateCameraModes(BrimorMainCamera::main(), m_reflectionCamera.get());
    if (!m_renderer)
        m_renderer = GetComponent<QuorvEngine::Renderer>();
    if (const QuorvEngine::Renderer* renderer = m_renderer.get())
        for (const QuorvEngine::Ref<QuorvEngine::Material>& slot : renderer->sharedMaterials)
            if (QuorvEngine::Material* material = slot.get(); material != nullptr && material->HasProperty("_ReflectionTex"))
                material->SetTexture("_ReflectionTex", m_ReflectionTexture.get());
    m_initialized = true;
}

void MirrorReflection::CreateMirrorObjects()
{
    CommonTools::Output::Msg(std::string(c_logPrefix) + "Mirror CreateMirrorObjects");
    const int32_t size = m_TextureSize > 0 ? m_TextureSize : 1;
    QuorvEngine::RenderTexture* texture = QuorvEngine::RenderTexture::Create(size, size, 16);
    texture->SetName("__MirrorReflection" + std::to_string(GetInstanceID()));
    texture->isPowerOfTwo = true;
    texture->dontSave = true;
    texture->filterMode = QuorvEngine::FilterMode::Bilinear;
    const OMGraphicsSettings::QualitySetting quality = OMGraphicsSettings::Instance().m_fxQuality;
    if (QuorvEngine::Screen::height >= c_antiAliasingScreenHeight &&
        (quality == OMGraphicsSettings::QualitySetting::kHigh || quality == OMGraphicsSettings::QualitySetting::kHighest))
        texture->antiAliasing = 2;
    m_ReflectionTexture = texture;

    // The counter is shared by all mirrors and grows after each use, so companions get distinct
    // names: MirrorCam_4 is followed by MirrorCam_5.
    m_cameraName = "MirrorCam_" + std::to_string(s_mirrorCount);
    QuorvEngine::Entity* companion = QuorvEngine::Entity::Create(m_cameraName, entity()->scene());
    Camera* camera = companion->AddComponent<Camera>();
    auto* link = companion->AddComponent<MirrorReflectionCamera>();
    ++s_mirrorCount;
    CommonTools::Output::Msg(std::string(c_logPrefix) + "Created " + companion->name());

    companion->transform()->SetParent(transform());
    const Camera* mainCamera = BrimorMainCamera::main();
    camera->useOcclusionCulling = false;
    camera->clearFlags = mainCamera != nullptr && mainCamera->clearFlags == QuorvEngine::CameraClearFlags::Skybox
                             ? QuorvEngine::CameraClearFlags::Skybox
                             : QuorvEngine::CameraClearFlags::SolidColor;
    camera->SetEnabled(true);
    companion->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    const int32_t hidden = QuorvEngine::LayerMask::GetMask({"EditorGizmo", "UI3D", "ObjectiveUI"}) | (1 << 4);
    // The hidden layers are taken out last, so they stay out of the reflection even when
    // m_ReflectLayers includes them.
    camera->cullingMask = m_ReflectLayers & ~hidden;
    companion->hideFlags = QuorvEngine::HideFlags::DontSave;
    camera->targetTexture = texture;
    // One below the main camera, so that the texture is drawn before the picture that uses it: a
    // main depth of 0 gives -1.
    camera->depth = (mainCamera != nullptr ? mainCamera->depth : 0.0f) - 1.0f;
    camera->renderingPath = QuorvEngine::RenderingPath::Forward;
    companion->SetActive(true);
    link->m_MirrorReflection = this;
    m_reflectionCamera = camera;
    m_mirrorReflectionCamera = link;
}

void MirrorReflection::OnWillRenderObject()
{
    if (s_blockMirrorRenders)
        return;
    if (MirrorReflectionCamera* link = m_mirrorReflectionCamera.get())
        link->EnableCamera();
}

void MirrorReflection::PrerenderSetup()
{
    const Camera* mainCamera = BrimorMainCamera::main();
    Camera* camera = m_reflectionCamera.get();
    if (s_blockMirrorRenders || mainCamera == nullptr || camera == nullptr)
        return;
    const Vector3 position = transform()->position();
    const Vector3 normal = transform()->up();
    // The mirror's plane, moved along the normal by the offset. Facing straight up at height 2
    // with an offset of 0.1, d is -2 - 0.1 = -2.1, so the scene is mirrored about height 2.1.
    const float d = -Vector3::Dot(normal, position) - m_ClipPlaneOffset;
    // Paired with the call in PostRenderCleanup that switches the same objects on, so the two
    // belong around one render.
    SetActiveAll(m_objectsToDisable, false);

    Matrix4x4 reflection;
    CalculateReflectionMatrix(reflection, Vector4(normal.x, normal.y, normal.z, d));
    const QuorvEngine::Transform& eye = *mainCamera->transform();
    m_oldpos = eye.position();
    // World points are reflected first and then taken through the main camera's view. This must be
    // set before CameraSpacePlane, which reads the companion's view matrix.
    camera->SetWorldToCameraMatrix(mainCamera->worldToCameraMatrix() * reflection);
    const Vector4 clipPlane = CameraSpacePlane(*camera, position, normal, 1.0f);
    // The main camera's projection with its near plane laid on the mirror, so that things behind
    // the surface do not show up in the reflection.
    camera->SetProjectionMatrix(mainCamera->CalculateObliqueMatrix(clipPlane));
    const Vector3 angles = eye.eulerAngles();
    camera->transform()->SetPosition(reflection.MultiplyPoint(m_oldpos));
    camera->transform()->SetEulerAngles(Vector3(0.0f, angles.y, angles.z));
    if (m_renderCount <= 9)
        CommonTools::Output::Msg(std::string(c_logPrefix) + m_cameraName + " PrerenderSetup " + std::to_string(m_renderCount));
}

void MirrorReflection::PostRenderCleanup()
{
    // The inverted culling of this camera's render never outlives it, even while mirrors are blocked.
    QuorvEngine::GL::invertCulling = false;
    Camera* camera = m_reflectionCamera.get();
    if (s_blockMirrorRenders || camera == nullptr)
        return;
    // The count stops at 10, which ends the log lines here and in PrerenderSetup and keeps a
    // per-frame step from flooding the output.
    if (m_renderCount <= 9)
    {
        CommonTools::Output::Msg(std::string(c_logPrefix) + m_cameraName + " PostRenderCleanup " + std::to_string(m_renderCount));
        ++m_renderCount;
    }
    // m_oldpos is the main camera's position saved in PrerenderSetup, so the companion rests there
    // between renders, not at the mirrored point.
    camera->transform()->SetPosition(m_oldpos);
    SetActiveAll(m_objectsToDisable, true);
}

void MirrorReflection::Update()
{
    // While a level loads or mirrors are blocked, the companion keeps its last active state.
    if (!m_initialized || s_blockMirrorRenders || LevelLoading())
        return;
    Camera* camera = m_reflectionCamera.get();
    if (camera == nullptr)
        return;
    // Decided once, so a companion out of range is not switched on and off again within the frame.
    bool active = true;
    const Camera* mainCamera = BrimorMainCamera::main();
    // A draw distance of 0 or less means no limit, and without a main camera the companion stays
    // on as well. With a limit of 20, a distance of exactly 20 still counts as in range.
    if (m_drawDistance > 0.0f && mainCamera != nullptr)
        active = Vector3::Distance(mainCamera->transform()->position(), transform()->position()) <= m_drawDistance;
    camera->entity()->SetActive(active);
}
