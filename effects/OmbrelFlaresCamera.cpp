/*
 * Sets up and drives the camera and quad strip that record flare brightness. Update waits out a
 * short countdown, then calls InitBuffers on every update until it succeeds. InitBuffers adds the
 * camera, hangs a blocker child under this entity and has BuildBlockerMesh fill it with quads from
 * the manager's positions. From then on OnPreRender points the camera at the current write target
 * and feeds the material, and OnPostRender hides the quads again. Until setup succeeds both render
 * hooks return early.
 */
#include "effects/OmbrelFlaresCamera.h"

#include <vector>

#include "effects/OmbrelFLaresManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/MotionVectorGenerationMode.h"
#include "engine/render/RenderingPath.h"
#include "engine/render/ShadowCastingMode.h"

using QuorvEngine::Vector2;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(OmbrelFlaresCamera, "OmbrelFlaresCamera", QuorvEngine::Component)
{
    type.Field("m_lensflareBlockingShader", &OmbrelFlaresCamera::m_lensflareBlockingShader);
    type.Field("m_countDown", &OmbrelFlaresCamera::m_countDown);
}

void OmbrelFlaresCamera::Update()
{
    // With the default of 2, the first two updates only count down and the third makes the first
    // attempt at setup.
    if (m_countDown > 0)
    {
        --m_countDown;
        return;
    }
    // InitBuffers can return false only before it has created anything, so repeated attempts do
    // not pile up cameras or children.
    if (!m_initialized)
        m_initialized = InitBuffers();
}

bool OmbrelFlaresCamera::InitBuffers()
{
    const OmbrelFLaresManager* manager = OmbrelFLaresManager::s_ombrelFLaresManager;
    if (manager == nullptr || manager->NumFlares() < 1)
        return false;
    QuorvEngine::Camera* camera = entity()->AddComponent<QuorvEngine::Camera>();
    camera->clearFlags = QuorvEngine::CameraClearFlags::Nothing;
    // The shift is unsigned because bit 31 is the sign bit of an int32_t. The mask holds that bit
    // alone, so the camera sees nothing but the blocker layer.
    camera->cullingMask = static_cast<int32_t>(1u << c_blockerLayer);
    camera->orthographic = true;
    camera->orthographicSize = static_cast<float>(c_maxNumLights);
    camera->depth = -1.0f;
    camera->renderingPath = QuorvEngine::RenderingPath::Forward;
    camera->allowHDR = false;
    camera->useOcclusionCulling = false;
    camera->targetTexture = OmbrelFLaresManager::WriteTexture();
    m_camera = camera;

    QuorvEngine::Entity* blocker = QuorvEngine::Entity::Create("FlareBlocker", entity()->scene());
    blocker->transform()->SetParent(transform(), false);
    blocker->transform()->SetLocalPositionAndRotation(Vector3(), QuorvEngine::Quaternion::identity);
    blocker->transform()->SetLocalScale(Vector3::one);
    blocker->SetLayer(c_blockerLayer);
    m_childMesh = blocker;
    m_meshFilter = blocker->AddComponent<QuorvEngine::MeshFilter>();
    QuorvEngine::MeshRenderer* renderer = blocker->AddComponent<QuorvEngine::MeshRenderer>();
    renderer->shadowCastingMode = QuorvEngine::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    renderer->lightProbeUsage = QuorvEngine::LightProbeUsage::Off;
    renderer->motionVectorGenerationMode = QuorvEngine::MotionVectorGenerationMode::ForceNoMotion;
    // Without a shader the material reference stays empty, and OnPreRender then skips the
    // parameters.
    if (const QuorvEngine::Shader* shader = m_lensflareBlockingShader.get())
        m_brightnessMaterial = QuorvEngine::Material::Create(*shader);
    renderer->SetSharedMaterial(m_brightnessMaterial.get());
    m_meshRenderer = renderer;
    BuildBlockerMesh(camera->orthographicSize);
    return true;
}

// Needs the manager and m_meshFilter, both in place when InitBuffers calls it. It builds all 128
// quads whatever the number of flares; slots past the end of the position list get a zero
// position.
void OmbrelFlaresCamera::BuildBlockerMesh(float h)
{
    const std::vector<Vector3>& positions = OmbrelFLaresManager::s_ombrelFLaresManager->m_positions;
    const size_t vertexCount = static_cast<size_t>(4 * c_maxNumLights);
    std::vector<Vector3> vertices(vertexCount);
    std::vector<int32_t> triangles;
    triangles.reserve(static_cast<size_t>(6 * c_maxNumLights));
    QuorvEngine::Mesh* mesh = QuorvEngine::Mesh::Create("FlareBlocker");
    mesh->uv.resize(vertexCount);
    mesh->uv2.resize(vertexCount);
    const float width = static_cast<float>(c_maxNumLights);
    for (int32_t i = 0; i < c_maxNumLights; ++i)
    {
        // The quads stand side by side, centred on x = 0. With h = 128, quad 0 runs from -16384 to
        // -16128 and quad 127 ends at 16384.
        const float x0 = -width * h + 2.0f * h * static_cast<float>(i);
        const float x1 = x0 + 2.0f * h;
        const size_t v = static_cast<size_t>(4 * i);
        vertices[v] = Vector3(x0, -h, 1.0f);
        vertices[v + 1] = Vector3(x1, -h, 1.0f);
        vertices[v + 2] = Vector3(x0, h, 1.0f);
        vertices[v + 3] = Vector3(x1, h, 1.0f);
        const int32_t base = 4 * i;
        for (int32_t corner : {0, 1, 2, 1, 2, 3})
            triangles.push_back(base + corner);
        // Each quad carries its flare's measured position and the centre of its pixel.
        const Vector3 at = static_cast<size_t>(i) < positions.size() ? positions[static_cast<size_t>(i)] : Vector3();
        // 1/256 is half a pixel of a 128-wide row, so quad 0 gets 0.00390625 and quad 127 gets
        // 0.99609375. It must change together with c_maxNumLights.
        const float pixel = 1.0f / 256.0f + static_cast<float>(i) / width;
        for (size_t c = 0; c < 4; ++c)
        {
            // These channels hold two floats each, so the position's z shares uv2 with the pixel
            // centre.
            mesh->uv[v + c] = Vector2(at.x, at.y);
            mesh->uv2[v + c] = Vector2(at.z, pixel);
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    m_mesh = mesh;
    m_meshFilter->SetMesh(mesh);
}

void OmbrelFlaresCamera::OnPreRender()
{
    const OmbrelFLaresManager* manager = OmbrelFLaresManager::s_ombrelFLaresManager;
    if (!m_initialized || manager == nullptr)
        return;
    // The target is fetched anew before each render, so it follows whichever texture the manager
    // currently writes; the material reads the previous brightness from ReadTexture.
    if (QuorvEngine::Camera* camera = m_camera.get())
        camera->targetTexture = OmbrelFLaresManager::WriteTexture();
    if (QuorvEngine::MeshRenderer* renderer = m_meshRenderer.get())
        renderer->SetEnabled(true);
    if (QuorvEngine::Material* material = m_brightnessMaterial.get())
    {
        material->SetTexture("_MainTex", OmbrelFLaresManager::ReadTexture());
        material->SetMatrix("_mvpMatrix", manager->MVPMat());
        material->SetMatrix("_mvMatrix", manager->MVMat());
        // Scaling by frame time keeps the fade independent of the frame rate: a frame of 1/60 s
        // gives a step of 0.2.
        material->SetFloat("_deltaBright", QuorvEngine::Time::deltaTime() * c_fadeSpeed);
        material->SetVector("_MC_ZBufferParams", manager->ZBufferParams());
    }
}

void OmbrelFlaresCamera::OnPostRender()
{
    if (!m_initialized)
        return;
    // Once the first render is over, the quads are enabled only during this camera's own render,
    // so another camera that includes layer 31 does not draw them.
    if (QuorvEngine::MeshRenderer* renderer = m_meshRenderer.get())
        renderer->SetEnabled(false);
}
