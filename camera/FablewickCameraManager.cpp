#include "camera/FablewickCameraManager.h"

#include <fmt/format.h>

#include "camera/CameraInstance.h"
#include "foundation/util/CallRecorder.h"

void FablewickCameraManager::ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP)
{
    if (!isSettingPIP)
        camMode = newMode;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FablewickCameraManager.ToggleCameraMode {} '{}'{}", static_cast<int32_t>(newMode),
                                         specificID, isSettingPIP ? " pip" : ""));
}

PlotloomData::CameraInstance* FablewickCameraManager::GetActiveCamera() const { return m_activeCamera.Get(); }

void FablewickCameraManager::SetActiveCamera(PlotloomData::CameraInstance* camera) { m_activeCamera.Set(camera); }

void FablewickCameraManager::ActivateCamera(PlotloomData::CameraInstance* camera)
{
    if (camera == nullptr)
        return;
    m_activeCamera.Set(camera);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FablewickCameraManager.ActivateCamera " + camera->nodeName);
}
