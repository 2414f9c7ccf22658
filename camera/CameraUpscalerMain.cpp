/*
 * Keeps one render texture of the current reduced size as the camera's target: a call with the
 * size unchanged returns the existing texture, while a changed size releases it and makes a new
 * one.
 */
#include "camera/CameraUpscalerMain.h"

#include "camera/CameraUpscaler.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CameraUpscalerMain, "CameraUpscalerMain", QuorvEngine::Component) {}

QuorvEngine::RenderTexture* CameraUpscalerMain::RenderTextureMain()
{
    if (CameraUpscaler::s_disableClipping)
        return nullptr;
    QuorvEngine::RenderTexture* current = m_renderTextureMain.get();
    if (current != nullptr && current->width() == CameraUpscaler::s_downResWidth &&
        current->height() == CameraUpscaler::s_downResHeight)
        return current;
    // The texture of the old size is nobody's target any more: its pixels go now.
    if (current != nullptr)
        QuorvEngine::RenderTexture::Release(current);
    QuorvEngine::RenderTexture* texture = QuorvEngine::RenderTexture::Create(
        CameraUpscaler::s_downResWidth, CameraUpscaler::s_downResHeight, 24, QuorvEngine::RenderTextureFormat::ARGB32);
    m_renderTextureMain = texture;
    m_camera = GetComponent<QuorvEngine::Camera>();
    // Without a camera on this object the texture is still made and returned, but no camera gets
    // it as target.
    if (QuorvEngine::Camera* camera = m_camera.get())
        camera->targetTexture = texture;
    return texture;
}
