/*
 * Connects the settings window's panels to the stored settings. Setup shows a panel and, for
 * audio, controls and language, copies stored values into its sliders or pickers; changes travel
 * the other way, through slider messages or picker callbacks into handlers that write to
 * BrimorSettingsManager or OmbrelLanguage. Awake attaches the picker callbacks and OnDestroy takes
 * them off, because they hold a bare pointer to the panel. Back hides a panel and returns true
 * when it did so, which in the video panel may have to wait for the brightness panel or advanced
 * changes.
 */
#include "frontend/settings/SettingsPanels.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITable.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/SliderButton.h"
#include "frontend/settings/AdvancedVideoUI.h"
#include "frontend/settings/BrightnessUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/SettingOptionUI.h"
#include "frontend/settings/SettingsWindow.h"
#include "save/OmbrelPrefs.h"
#include "ui/input/AndroidVibration.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Audio = BrimorSettingsManager::AudioSettingsManager;
using Controls = BrimorSettingsManager::ControlSettingsManager;
using Subtitles = BrimorSettingsManager::LanguageSettingsManager;

QUORV_REGISTER_TYPE(AudioSettingsUI, "AudioSettingsUI", QuorvEngine::Component)
{
    type.Field("m_buttons", &AudioSettingsUI::m_buttons);
    type.Field("m_masterVolumeSlider", &AudioSettingsUI::m_masterVolumeSlider);
    type.Field("m_musicVolumeSlider", &AudioSettingsUI::m_musicVolumeSlider);
    type.Field("m_voicesVolumeSlider", &AudioSettingsUI::m_voicesVolumeSlider);
    type.Field("m_sfxVolumeSlider", &AudioSettingsUI::m_sfxVolumeSlider);
    type.Message("MasterVolumeChanged", &AudioSettingsUI::MasterVolumeChanged);
    type.Message("MusicVolumeChanged", &AudioSettingsUI::MusicVolumeChanged);
    type.Message("VoicesVolumeChanged", &AudioSettingsUI::VoicesVolumeChanged);
    type.Message("SFXVolumeChanged", &AudioSettingsUI::SFXVolumeChanged);
    type.Message("ResetToDefaultPressed", &AudioSettingsUI::ResetToDefaultPressed);
}

QUORV_REGISTER_TYPE(ControlsSettingsUI, "ControlsSettingsUI", QuorvEngine::Component)
{
    type.Field("m_buttons", &ControlsSettingsUI::m_buttons);
    type.Field("m_Vibration", &ControlsSettingsUI::m_Vibration);
    type.Field("m_InvertX", &ControlsSettingsUI::m_InvertX);
    type.Field("m_InvertY", &ControlsSettingsUI::m_InvertY);
    type.Field("m_settingsButton", &ControlsSettingsUI::m_settingsButton);
    type.Message("ResetToDefault", &ControlsSettingsUI::ResetToDefault);
}

QUORV_REGISTER_TYPE(LanguageSettingsUI, "LanguageSettingsUI", QuorvEngine::Component)
{
    type.Field("m_languageSetting", &LanguageSettingsUI::m_languageSetting);
    type.Field("m_subtitleToggle", &LanguageSettingsUI::m_subtitleToggle);
    type.Field("m_subtitleSize", &LanguageSettingsUI::m_subtitleSize);
    type.Field("m_overlayToggle", &LanguageSettingsUI::m_overlayToggle);
    type.Message("ResetToDefaults", &LanguageSettingsUI::ResetToDefaults);
}

QUORV_REGISTER_TYPE(TobiiSettingsUI, "TobiiSettingsUI", QuorvEngine::Component)
{
    type.Field("m_buttons", &TobiiSettingsUI::m_buttons);
    type.Field("m_EyetrackingEnabled", &TobiiSettingsUI::m_EyetrackingEnabled);
    type.Field("m_EViewEnabled", &TobiiSettingsUI::m_EViewEnabled);
    type.Field("m_WorldInteractionEnabled", &TobiiSettingsUI::m_WorldInteractionEnabled);
    type.Field("m_JournalInteractionEnabled", &TobiiSettingsUI::m_JournalInteractionEnabled);
    type.Field("m_EViewGazeSensitivity", &TobiiSettingsUI::m_EViewGazeSensitivity);
    type.Field("m_EViewHeadSensitivity", &TobiiSettingsUI::m_EViewHeadSensitivity);
    type.Field("DefaultColorIdx", &TobiiSettingsUI::DefaultColorIdx);
}

QUORV_REGISTER_TYPE(VideoSettingsUI, "VideoSettingsUI", QuorvEngine::Component)
{
    type.Field("m_brightness", &VideoSettingsUI::m_brightness);
    type.Field("m_advanced", &VideoSettingsUI::m_advanced);
    type.Field("m_buttons", &VideoSettingsUI::m_buttons);
    type.Field("m_resetToDefault", &VideoSettingsUI::m_resetToDefault);
    type.Field("m_brightnessButton", &VideoSettingsUI::m_brightnessButton);
    type.Field("m_window", &VideoSettingsUI::m_window);
    type.Message("BrightnessPressed", &VideoSettingsUI::BrightnessPressed);
    type.Message("ResetToDefaultPressed", &VideoSettingsUI::ResetToDefaultPressed);
}

namespace {

void Activate(Component& panel, bool active) { panel.entity()->SetActive(active); }

void ActivateMenu(const Ref<ButtonMenu>& menu)
{
    if (ButtonMenu* buttons = menu.get())
    {
        buttons->entity()->SetActive(true);
        buttons->SetEnabled(true);
    }
}

// A missing slider reads as 0, so running its volume handler writes 0 to the settings.
float SliderValue(const Ref<UISlider>& slider) { return slider ? slider->value() : 0.0f; }

void SetSlider(const Ref<UISlider>& slider, float value)
{
    if (UISlider* s = slider.get())
        s->SetValue(value);
}

// Brings a picker to a stored index only when it shows another, since its change callback writes again.
void BringTo(const Ref<SettingOptionUI>& picker, int32_t value)
{
    // A new picker holds -1, so a stored 0 still counts as different and gets its label drawn. A
    // stored value past the end of the texts is refused by SetCurrentOption, which then runs no
    // callback.
    if (SettingOptionUI* option = picker.get(); option != nullptr && option->CurrentOption() != value)
        option->SetCurrentOption(value);
}

}  // namespace

// ---- audio ----

void AudioSettingsUI::SetSliders()
{
    SetSlider(m_masterVolumeSlider, Audio::GetMasterVolume());
    SetSlider(m_musicVolumeSlider, Audio::GetMusicVolume());
    SetSlider(m_voicesVolumeSlider, Audio::GetVoicesVolume());
    SetSlider(m_sfxVolumeSlider, Audio::GetSFXVolume());
}

void AudioSettingsUI::Setup()
{
    Activate(*this, true);
    SetSliders();
}

void AudioSettingsUI::Load()
{
    // The sliders must be set first: the handlers read their values back from them, so running
    // them earlier would store old slider positions over the saved volumes.
    SetSliders();
    MasterVolumeChanged();
    MusicVolumeChanged();
    VoicesVolumeChanged();
    SFXVolumeChanged();
}

void AudioSettingsUI::MasterVolumeChanged() { Audio::SetMasterVolume(SliderValue(m_masterVolumeSlider)); }
void AudioSettingsUI::MusicVolumeChanged() { Audio::SetMusicVolume(SliderValue(m_musicVolumeSlider)); }
void AudioSettingsUI::VoicesVolumeChanged() { Audio::SetVoicesVolume(SliderValue(m_voicesVolumeSlider)); }
void AudioSettingsUI::SFXVolumeChanged() { Audio::SetSFXVolume(SliderValue(m_sfxVolumeSlider)); }

// Moves the sliders and leaves the writing to their change notices, so a volume reaches the
// settings through its usual handler.
void AudioSettingsUI::ResetToDefaultPressed()
{
    SetSlider(m_masterVolumeSlider, 1.0f);
    SetSlider(m_musicVolumeSlider, 1.0f);
    SetSlider(m_voicesVolumeSlider, 1.0f);
    SetSlider(m_sfxVolumeSlider, 1.0f);
}

bool AudioSettingsUI::Back()
{
    // A panel that is already hidden answers false, so the caller can tell that nothing was
    // closed.
    if (!entity()->activeSelf())
        return false;
    Activate(*this, false);
    return true;
}

// ---- controls ----

void ControlsSettingsUI::Awake()
{
    // A picker holds one change callback, so this assignment replaces an earlier one. Until it is
    // in place, a step on the picker changes its label but not the stored setting.
    if (SettingOptionUI* option = m_Vibration.get())
        option->m_changedCallback = [this](int32_t index) { OnVibrationChanged(index); };
    if (SettingOptionUI* option = m_InvertX.get())
        option->m_changedCallback = [this](int32_t index) { OnInvertXChanged(index); };
    if (SettingOptionUI* option = m_InvertY.get())
        option->m_changedCallback = [this](int32_t index) { OnInvertYChanged(index); };
}

void ControlsSettingsUI::OnDestroy()
{
    // A picker that outlives the panel would otherwise call into a destroyed object on its next
    // step.
    for (const Ref<SettingOptionUI>* picker : {&m_Vibration, &m_InvertX, &m_InvertY})
        if (SettingOptionUI* option = picker->get())
            option->m_changedCallback = nullptr;
}

void ControlsSettingsUI::Setup()
{
    Activate(*this, true);
    ActivateMenu(m_buttons);
    LoadControlSettings();
    // Hiding the row does not detach it: its stored value is still loaded above, and
    // ResetToDefault still writes 1 through it.
    if (SettingOptionUI* vibration = m_Vibration.get(); vibration != nullptr && !AndroidVibration::hasVibrator())
    {
        vibration->entity()->SetActive(false);
        // The menu took the picker as its first row when it came on; a hidden row cannot be current.
        if (ButtonMenu* menu = m_buttons.get())
            menu->ResetMenu();
    }
}

void ControlsSettingsUI::LoadControlSettings()
{
    // All the values are read before the first picker moves, so a write made by one picker's
    // callback cannot alter what the others receive.
    const int32_t vibration = Controls::GetVibration();
    const int32_t invertX = Controls::GetInvertX();
    const int32_t invertY = Controls::GetInvertY();
    BringTo(m_InvertX, invertX);
    BringTo(m_InvertY, invertY);
    BringTo(m_Vibration, vibration);
}

void ControlsSettingsUI::OnVibrationChanged(int32_t index) { Controls::SetVibration(index); }
void ControlsSettingsUI::OnInvertXChanged(int32_t index) { Controls::SetInvertX(index); }
void ControlsSettingsUI::OnInvertYChanged(int32_t index) { Controls::SetInvertY(index); }
void ControlsSettingsUI::OnMouseSensitivityChange(float value) { Controls::SetLookSensitivity(Sensitivity(value)); }

// Maps the slider linearly onto c_min to c_max: 0.5 gives 0.1 + 2.9 * 0.5 = 1.55, while 1.2 is
// held to 1 and gives 3.0.
float ControlsSettingsUI::Sensitivity(float sliderValue)
{
    return c_min + (c_max - c_min) * std::clamp(sliderValue, 0.0f, 1.0f);
}

// Undoes Sensitivity, so 1.55 gives 0.5. A sensitivity outside the range lands on the nearest end,
// 4.0 on 1, and does not come back unchanged.
float ControlsSettingsUI::InvertSensitivity(float sensitivity)
{
    return std::clamp((sensitivity - c_min) / (c_max - c_min), 0.0f, 1.0f);
}

void ControlsSettingsUI::ResetToDefault()
{
    // SetCurrentOption is used instead of BringTo so that the callback writes the default even if
    // the picker already shows it. A missing picker leaves its stored setting as it was.
    for (const auto& [picker, value] : {std::pair{&m_InvertX, 0}, std::pair{&m_InvertY, 0}, std::pair{&m_Vibration, 1}})
        if (SettingOptionUI* option = picker->get())
            option->SetCurrentOption(value);
}

bool ControlsSettingsUI::Back()
{
    Activate(*this, false);
    return true;
}

// ---- language ----

void LanguageSettingsUI::Awake()
{
    if (SettingOptionUI* option = m_languageSetting.get())
        option->m_changedCallback = [this](int32_t index) { OnLanguageChanged(index); };
    if (SettingOptionUI* option = m_subtitleToggle.get())
        option->m_changedCallback = [this](int32_t index) { SubtitlesToggled(index); };
    if (SettingOptionUI* option = m_subtitleSize.get())
        option->m_changedCallback = [this](int32_t index) { SubtitleSizeChanged(index); };
    if (SettingOptionUI* option = m_overlayToggle.get())
        option->m_changedCallback = [this](int32_t index) { OverlayToggled(index); };
    OmbrelLanguage::RegisterPostLanguageChanged(this, &LanguageSettingsUI::RefreshTables);
}

void LanguageSettingsUI::OnDestroy()
{
    // Names the same object and method as the registration in Awake, so that a later language
    // change does not call a destroyed panel.
    OmbrelLanguage::UnregisterPostLanguageChanged(this, &LanguageSettingsUI::RefreshTables);
    for (const Ref<SettingOptionUI>* picker : {&m_languageSetting, &m_subtitleToggle, &m_subtitleSize, &m_overlayToggle})
        if (SettingOptionUI* option = picker->get())
            option->m_changedCallback = nullptr;
}

void LanguageSettingsUI::Setup()
{
    Activate(*this, true);
    // The names have to be in the list before RefreshCurrentValues runs, because SetCurrentOption
    // refuses an index beyond m_optionText.
    if (SettingOptionUI* languages = m_languageSetting.get())
    {
        // Each language shows under its own name, in every language.
        languages->m_optionText = OmbrelLanguage::GetValidLanguageNames();
        languages->m_optionTextKeys.clear();
    }
    RefreshCurrentValues();
}

void LanguageSettingsUI::RefreshCurrentValues()
{
    BringTo(m_subtitleToggle, Subtitles::GetSubtitlesToggled());
    BringTo(m_subtitleSize, Subtitles::GetSubtitleSize());
    BringTo(m_overlayToggle, Subtitles::GetSubtitleOverlayToggled());
    const auto& languages = OmbrelLanguage::GetValidLanguages();
    // The picker's index is the language's place in GetValidLanguages, so the third language is 2.
    // That list and GetValidLanguageNames must keep the same order, or the picker would show one
    // language and set another. A current language that is not listed leaves the picker alone.
    const auto current = std::find(languages.begin(), languages.end(), OmbrelLanguage::language());
    if (current != languages.end())
        BringTo(m_languageSetting, static_cast<int32_t>(current - languages.begin()));
}

void LanguageSettingsUI::OnLanguageChanged(int32_t index)
{
    const auto& languages = OmbrelLanguage::GetValidLanguages();
    if (index >= 0 && index < static_cast<int32_t>(languages.size()))
        OmbrelLanguage::TrySetLanguage(languages[static_cast<size_t>(index)]);
}

void LanguageSettingsUI::SubtitlesToggled(int32_t index) { Subtitles::SetSubtitlesToggled(index); }
void LanguageSettingsUI::SubtitleSizeChanged(int32_t index) { Subtitles::SetSubtitleSize(index); }
void LanguageSettingsUI::OverlayToggled(int32_t index) { Subtitles::SetSubtitleOverlayToggled(index); }

// Writes straight to the settings, so it works with no pickers present. The language itself is not
// among the defaults.
void LanguageSettingsUI::SetDefaultValues()
{
    Subtitles::SetSubtitlesToggled(1);
    Subtitles::SetSubtitleSize(0);
    Subtitles::SetSubtitleOverlayToggled(0);
}

void LanguageSettingsUI::ResetToDefaults()
{
    SetDefaultValues();
    // The same values go to the pickers so that their labels follow, and the callbacks write them
    // a second time. Change both sets together, or the picker's value wins because it is written
    // last.
    for (const auto& [picker, value] :
         {std::pair{&m_subtitleToggle, 1}, std::pair{&m_subtitleSize, 0}, std::pair{&m_overlayToggle, 0}})
        if (SettingOptionUI* option = picker->get())
            option->SetCurrentOption(value);
}

// Reaches the audio menu and the options table through each window rather than through this panel,
// so one listening panel can update both windows. A window that is not found is passed over.
void LanguageSettingsUI::RefreshTables()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    for (std::string_view name : {SettingsWindow::c_windowName, SettingsWindow::c_darkWindowName})
    {
        SettingsWindow* window = windows->GetWindow<SettingsWindow>(name);
        if (window == nullptr)
            continue;
        if (AudioSettingsUI* audio = window->m_audioSettings.get(); audio != nullptr && audio->m_buttons)
            audio->m_buttons->RefreshButtons();
        if (BottomRightButtons* options = window->m_options.get(); options != nullptr && options->m_table)
            options->m_table->Reposition();
    }
}

bool LanguageSettingsUI::Back()
{
    if (!entity()->activeSelf())
        return false;
    Activate(*this, false);
    return true;
}

// ---- eye tracker ----

void TobiiSettingsUI::Setup()
{
    Activate(*this, true);
    ActivateMenu(m_buttons);
}

bool TobiiSettingsUI::Back()
{
    Activate(*this, false);
    return true;
}

// ---- video ----

void VideoSettingsUI::Awake()
{
    if (!m_window)
        m_window = entity()->GetComponentInParent<SettingsWindow>();
    // The phone's menu: brightness, then reset to defaults.
    if (ButtonMenu* buttons = m_buttons.get(); buttons != nullptr && (m_brightnessButton || m_resetToDefault))
    {
        // The list is rebuilt from the buttons that are set, in this order. With neither set, this
        // block is skipped and the menu keeps the entries it had.
        buttons->m_buttons.clear();
        if (m_brightnessButton)
            buttons->m_buttons.emplace_back(m_brightnessButton);
        if (m_resetToDefault)
            buttons->m_buttons.emplace_back(m_resetToDefault);
    }
}

void VideoSettingsUI::Setup()
{
    // Starts from the closed state whatever the last visit left: options shown, brightness hidden,
    // menu on. BrightnessPressed must come last, since it hides the options and the menu again; in
    // the other order the panel would open on its menu.
    CloseBrightness();
    Activate(*this, true);
    if (AdvancedVideoUI* advanced = m_advanced.get())
        advanced->Setup();
    BrightnessPressed();
}

void VideoSettingsUI::BrightnessPressed()
{
    if (SettingsWindow* window = m_window.get())
        window->HideOptions();
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->entity()->SetActive(false);
    if (BrightnessUI* brightness = m_brightness.get())
    {
        brightness->Setup();
        brightness->entity()->SetActive(true);
    }
}

void VideoSettingsUI::CloseBrightness()
{
    if (SettingsWindow* window = m_window.get())
        window->ShowOptions();
    if (BrightnessUI* brightness = m_brightness.get())
        brightness->entity()->SetActive(false);
    ActivateMenu(m_buttons);
}

void VideoSettingsUI::ResetToDefaultPressed()
{
    if (BrightnessUI* brightness = m_brightness.get())
        brightness->ResetToDefault();
    // ResetDefaults is a static coroutine that gets the advanced panel as an argument; it is
    // started on this panel, and this method does not wait for it to end.
    if (m_advanced)
        StartCoroutine(AdvancedVideoUI::ResetDefaults(m_advanced));
}

bool VideoSettingsUI::Back()
{
    // False tells the caller that the panel is still open. With brightness showing and advanced
    // changes pending, presses go to brightness until its entity is off, then to the advanced
    // panel until m_hasChanges is false, and the next one closes.
    if (BrightnessUI* brightness = m_brightness.get(); brightness != nullptr && brightness->entity()->activeSelf())
    {
        brightness->Back();
        return false;
    }
    if (AdvancedVideoUI* advanced = m_advanced.get(); advanced != nullptr && advanced->m_hasChanges)
    {
        advanced->Back();
        return false;
    }
    // The early returns above leave the flag set, so the save waits for the press that closes the
    // panel. Clearing it stops the next close from saving again with nothing changed.
    if (m_dirty)
    {
        OmbrelPrefs::Save();
        m_dirty = false;
    }
    Activate(*this, false);
    return true;
}

// Both get the flag whichever is showing, so the hidden one is already up to date when
// BrightnessPressed or CloseBrightness swaps them. SetControlType tells both for the same reason.
void VideoSettingsUI::UpdateAcceptingInput(bool accepting)
{
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->UpdateAcceptingInput(accepting);
    if (BrightnessUI* brightness = m_brightness.get())
        brightness->UpdateAcceptingInput(accepting);
}

void VideoSettingsUI::SetControlType()
{
    if (ButtonMenu* buttons = m_buttons.get())
        buttons->RefreshButtons();
    if (BrightnessUI* brightness = m_brightness.get())
        brightness->SetControlType();
}
