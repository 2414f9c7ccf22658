#include "camera/FablewickCameraManager.h"

#include <fmt/format.h>

#include "foundation/util/CallRecorder.h"

void FablewickCameraManager::ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP)
{
    if (!isSettingPIP)
        m_cameraMode = newMode;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FablewickCameraManager.ToggleCameraMode {} '{}'{}", static_cast<int32_t>(newMode),
                                         specificID, isSettingPIP ? " pip" : ""));
}
