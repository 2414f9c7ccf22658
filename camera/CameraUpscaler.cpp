/*
 * Chooses a performance tier from the device's processor and model, then sets the frame rate and
 * reduced picture size to match. Waking up does both steps, and the size change ends in
 * RebuildCommandBuffer, which records how the reduced picture reaches the UI 3D camera. The sizes
 * are static and are read by CameraUpscalerMain when it makes its texture, so they must be set
 * before the rebuild.
 */
#include "camera/CameraUpscaler.h"

#include "camera/BrimorMainCamera.h"
#include "camera/CameraUpscalerMain.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEvent.h"
#include "ui/windows/CUIManager.h"

QUORV_REGISTER_TYPE(CameraUpscaler, "CameraUpscaler", QuorvEngine::Component) {}

using QuorvEngine::CameraEvent;

CameraUpscaler::eDevicePerformanceSpec CameraUpscaler::GetDevicePerformanceSpec()
{
    if (QuorvEngine::SystemInfo::processorCount() < 8)
        return eDevicePerformanceSpec::kLow;
    if (QuorvEngine::SystemInfo::processorFrequency() < 2299)
        return eDevicePerformanceSpec::kLow;
    // Lower-cased first, so the model matches whatever case the device reports; the text may stand
    // anywhere in the name.
    if (QuorvEngine::ToLowerInvariant(QuorvEngine::SystemInfo::deviceModel()).find("sm-g93") != std::string::npos)
        return eDevicePerformanceSpec::kLow;
    return eDevicePerformanceSpec::kHigh;
}

void CameraUpscaler::SetGraphicsSpec(eDevicePerformanceSpec spec)
{
    QuorvEngine::QualitySettings::vSyncCount = 0;
    const bool low = spec == eDevicePerformanceSpec::kLow;
    QuorvEngine::Application::targetFrameRate = low ? 20 : 30;
    // Both sizes have the same 16:9 shape: 768 / 432 and 1024 / 576 are both about 1.778.
    s_downResWidth = low ? 768 : 1024;
    s_downResHeight = low ? 432 : 576;
    if (QuorvEngine::Camera* main = BrimorMainCamera::main())
        RebuildCommandBuffer(main->GetComponent<CameraUpscalerMain>());
}

void CameraUpscaler::RebuildCommandBuffer(CameraUpscalerMain* cameraUpscalerMain)
{
    UI3DCamera* uiCamera = CUIManager::s_ui3DCamera.get();
    QuorvEngine::Camera* camera = uiCamera != nullptr ? uiCamera->m_camera.get() : nullptr;
    if (camera == nullptr)
        return;
    QuorvEngine::CommandBuffer* buffer = s_upscaleCommandBuffer.get();
    if (buffer != nullptr)
    {
        // Taken off the camera and emptied before it is added again below, so a rebuild neither
        // attaches it twice nor keeps old commands.
        camera->RemoveCommandBuffer(CameraEvent::BeforeForwardOpaque, buffer);
        buffer->Clear();
    }
    else
    {
        buffer = QuorvEngine::CommandBuffer::Create("UpresMain");
        s_upscaleCommandBuffer = buffer;
    }
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, buffer);
    if (!s_disableClipping && cameraUpscalerMain != nullptr)
        buffer->Blit(cameraUpscalerMain->RenderTextureMain());
    if (QuorvEngine::Material* depthOnly = uiCamera->m_zOnlyMaterial.get())
        buffer->Blit(nullptr, depthOnly);
}

void CameraUpscaler::ResetForTests()
{
    s_upscaleCommandBuffer = nullptr;
    s_downResWidth = 768;
    s_downResHeight = 432;
    s_disableClipping = false;
}

void CameraUpscaler::Awake()
{
    SetGraphicsSpec(GetDevicePerformanceSpec());
}
