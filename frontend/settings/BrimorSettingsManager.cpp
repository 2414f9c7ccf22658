#include "frontend/settings/BrimorSettingsManager.h"

#include <fmt/format.h>

#include "camera/FollowCamera.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"

// The values are kept here until the preferences store holds them ("INVERT_X", "INVERT_Y",
// "LOOK_SENSITIVITY"); the follow camera in use takes each as it is set.

namespace {

// The options reach the camera in use at once.
FollowCamera* CurrentFollowCamera()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->followCamera() : nullptr;
}

}  // namespace

void BrimorSettingsManager::ControlSettingsManager::SetInvertX(bool value)
{
    s_invertX = value;
    if (FollowCamera* follow = CurrentFollowCamera())
        follow->m_invertX = value;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ControlSettingsManager.SetInvertX {}", value));
}

void BrimorSettingsManager::ControlSettingsManager::SetInvertY(bool value)
{
    s_invertY = value;
    if (FollowCamera* follow = CurrentFollowCamera())
        follow->m_invertY = value;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ControlSettingsManager.SetInvertY {}", value));
}

void BrimorSettingsManager::ControlSettingsManager::SetLookSensitivity(float value)
{
    s_lookSensitivity = value;
    if (FollowCamera* follow = CurrentFollowCamera())
        follow->m_OptionSensitivity = value;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ControlSettingsManager.SetLookSensitivity {}", value));
}

void BrimorSettingsManager::ControlSettingsManager::ResetForTests()
{
    s_invertX = false;
    s_invertY = false;
    s_lookSensitivity = 0.97f;
}

int32_t BrimorSettingsManager::ControlSettingsManager::GetVibration()
{
    return static_cast<int32_t>(OmbrelPrefs::ReadNumber("USE_VIBRATION", 1.0f));
}

float BrimorSettingsManager::BrightnessSettingsManager::GetBrightness()
{
    return OmbrelPrefs::ReadNumber("BrightnessAdjust", 1.0f);
}

void BrimorSettingsManager::BrightnessSettingsManager::ResetAllSettingsFromPrefs()
{
    CallRecorder::Record("BrimorSettingsManager.BrightnessSettingsManager.ResetAllSettingsFromPrefs");
}
