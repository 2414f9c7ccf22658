#include "frontend/BrimorPrefs.h"

#include <fmt/format.h>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "save/OmbrelPrefs.h"
#include "story/GameStateManager.h"

void BrimorPrefs::InitDefaults()
{
    CallRecorder::Record("BrimorPrefs.InitDefaults");
    using Settings = BrimorSettingsManager;
    // Every getter falls back to its default on the empty store, so each setter writes the default,
    // which the open window records. The render group keeps out: its values take effect only
    // through the video screen.
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteNumber(GameStateManager::c_currentSlotKey, 0.0f);
    Settings::AudioSettingsManager::ResetAllSettingsFromPrefsAfterLoad();
    Settings::KeyBindingSettingsManager::ResetAllSettingsFromPrefs();
    Settings::BrightnessSettingsManager::SetBrightness(Settings::BrightnessSettingsManager::GetBrightness());
    Settings::ControlSettingsManager::ResetAllSettingsFromPrefs();
    Settings::LanguageSettingsManager::ResetAllSettingsFromPrefs();
    Settings::ScreenSizSettingseManager::SetScale(Settings::ScreenSizSettingseManager::GetScale());
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::onPrefsInitialized.SubscribeOnce(&BrimorPrefs::CalledOnPrefsChange);
}

void BrimorPrefs::CalledOnPrefsChange()
{
    CallRecorder::Record("BrimorPrefs.CalledOnPrefsChange");
    using Settings = BrimorSettingsManager;
    Settings::ScreenSizSettingseManager::SetScale(Settings::ScreenSizSettingseManager::GetScale());
    Settings::BrightnessSettingsManager::SetBrightness(Settings::BrightnessSettingsManager::GetBrightness());
    Settings::AudioSettingsManager::ResetAllSettingsFromPrefsAfterLoad();
    Settings::LanguageSettingsManager::ResetAllSettingsFromPrefs();
    Settings::ControlSettingsManager::ResetAllSettingsFromPrefs();
    Settings::KeyBindingSettingsManager::ResetAllSettingsFromPrefs();

    // One line for a run's log, so a player's kept options can be checked after a restart.
    using Controls = Settings::ControlSettingsManager;
    using Language = Settings::LanguageSettingsManager;
    CommonTools::Output::Msg(fmt::format(
        "BrimorPrefs: options re-applied: Player_ScreenScale {} BrightnessAdjust {} USE_VIBRATION {} INVERT_X {} INVERT_Y {} "
        "LOOK_SENSITIVITY {} SubtitleToggle {} SubtitleSize {} SubtitleOverlay {}",
        Settings::ScreenSizSettingseManager::GetScale(), Settings::BrightnessSettingsManager::GetBrightness(), Controls::GetVibration(),
        Controls::GetInvertX(), Controls::GetInvertY(), Controls::GetLookSensitivity(), Language::GetSubtitlesToggled(),
        Language::GetSubtitleSize(), Language::GetSubtitleOverlayToggled()));
}
