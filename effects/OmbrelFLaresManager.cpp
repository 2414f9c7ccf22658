/*
 * Serves the flares through one static pointer to the newest manager. Before rendering it has each
 * initialised flare lay out its cards for the main camera; after rendering it stores that camera's
 * matrices and depth terms and advances the ring, so the target just written becomes the one to
 * read. Targets are made on demand, when the number of registered flares differs from the number
 * they were made for.
 */
#include "effects/OmbrelFLaresManager.h"

#include "camera/BrimorMainCamera.h"
#include "effects/OmbrelFlares.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/TextureSettings.h"

QUORV_REGISTER_TYPE(OmbrelFLaresManager, "OmbrelFLaresManager", QuorvEngine::Component)
{
}

OmbrelFLaresManager::OmbrelFLaresManager()
{
    s_ombrelFLaresManager = this;
}

// Copies the base only. Sharing the other manager's targets would make both destructors release
// the same ones.
OmbrelFLaresManager::OmbrelFLaresManager(const OmbrelFLaresManager& other) : Component(other)
{
    s_ombrelFLaresManager = this;
}

OmbrelFLaresManager::~OmbrelFLaresManager()
{
    // A newer manager may have taken the pointer over, and it must stay registered when this one
    // goes.
    if (s_ombrelFLaresManager == this)
        s_ombrelFLaresManager = nullptr;
    for (QuorvEngine::Ref<QuorvEngine::RenderTexture>& target : m_resultsTextures)
        QuorvEngine::RenderTexture::Release(target.get());
}

int32_t OmbrelFLaresManager::RegisterFlare(OmbrelFlares* flare)
{
    OmbrelFLaresManager* manager = s_ombrelFLaresManager;
    if (manager == nullptr)
        return -1;
    manager->m_flares.emplace_back(flare);
    // The slot is the index of the entry just added, so the first flare gets 0.
    return static_cast<int32_t>(manager->m_flares.size()) - 1;
}

QuorvEngine::RenderTexture* OmbrelFLaresManager::ReadTexture()
{
    OmbrelFLaresManager* manager = s_ombrelFLaresManager;
    if (manager == nullptr)
        return nullptr;
    manager->CreateBuffersIfStale();
    return manager->m_resultsTextures[static_cast<size_t>(manager->m_readFrame)].get();
}

QuorvEngine::RenderTexture* OmbrelFLaresManager::WriteTexture()
{
    OmbrelFLaresManager* manager = s_ombrelFLaresManager;
    if (manager == nullptr)
        return nullptr;
    manager->CreateBuffersIfStale();
    return manager->m_resultsTextures[static_cast<size_t>(manager->m_activeFrame)].get();
}

void OmbrelFLaresManager::CreateBuffersIfStale()
{
    if (static_cast<int32_t>(m_flares.size()) != m_numFlares)
        CreateBuffers();
}

void OmbrelFLaresManager::CreateBuffers()
{
    // Recording the count is what makes the targets current again. All four are replaced, so
    // earlier results are lost.
    m_numFlares = static_cast<int32_t>(m_flares.size());
    m_positions.clear();
    // A destroyed flare gets a zero vector, which keeps positions and slots on the same index.
    for (const QuorvEngine::Ref<OmbrelFlares>& flare : m_flares)
        m_positions.push_back(flare ? flare->transform()->position() : QuorvEngine::Vector3());
    for (QuorvEngine::Ref<QuorvEngine::RenderTexture>& target : m_resultsTextures)
    {
        QuorvEngine::RenderTexture::Release(target.get());
        QuorvEngine::RenderTexture* made = QuorvEngine::RenderTexture::Create(c_targetWidth, 1, 0, QuorvEngine::RenderTextureFormat::RFloat);
        // Each pixel belongs to one flare; point filtering keeps neighbouring results from
        // blending.
        made->filterMode = QuorvEngine::FilterMode::Point;
        target = made;
    }
}

void OmbrelFLaresManager::OnPreRender()
{
    const QuorvEngine::Camera* mainCamera = BrimorMainCamera::main();
    if (mainCamera == nullptr)
        return;
    for (const QuorvEngine::Ref<OmbrelFlares>& handle : m_flares)
        if (OmbrelFlares* flare = handle.get(); flare != nullptr && flare->initialized())
            flare->UpdateCards(*mainCamera);
}

void OmbrelFLaresManager::OnPostRender()
{
    const QuorvEngine::Camera* mainCamera = BrimorMainCamera::main();
    if (m_flares.empty() || mainCamera == nullptr)
        return;
    CreateBuffersIfStale();
    m_mvMatrix = mainCamera->worldToCameraMatrix();
    // The view matrix is applied first, then the projection, taking world positions to clip space.
    m_mvpMatrix = QuorvEngine::GL::GetGPUProjectionMatrix(mainCamera->projectionMatrix(), false) * m_mvMatrix;
    const float farOverNear = mainCamera->farClipPlane / mainCamera->nearClipPlane;
    // With near 1 and far 100 this is (99, 1, 0.99, 0.01). For a depth that is 1 at the near plane
    // and 0 at the far one, 1 / (z * depth + w) gives the eye distance: 1 and 100.
    m_ZBufferParams = QuorvEngine::Vector4(farOverNear - 1.0f, 1.0f, (farOverNear - 1.0f) / mainCamera->farClipPlane,
                                           1.0f / mainCamera->farClipPlane);
    m_readFrame = m_activeFrame;
    // The ring wraps, so slot 3 is followed by slot 0.
    m_activeFrame = (m_activeFrame + 1) % c_numBuffers;
}
