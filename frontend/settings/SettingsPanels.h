#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class AdvancedVideoUI;
class BrightnessUI;
class ButtonMenu;
class ButtonTweener;
class SettingsWindow;
class SettingOptionUI;
class SliderButton;
namespace QuorvEngine {
class Entity;
class UISlider;
}  // namespace QuorvEngine

// The settings window's panels. Each edits its options through the settings model, which applies and
// writes every change at once; the window saves the store when a panel is left by back.

// Four volume sliders; each slider's change notice runs the matching handler.
class AudioSettingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(AudioSettingsUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_masterVolumeSlider;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_musicVolumeSlider;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_voicesVolumeSlider;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_sfxVolumeSlider;

    void Setup();
    // As Setup's slider values, then every handler runs, so the stored volumes apply even when a
    // slider already showed its value.
    void Load();
    void MasterVolumeChanged();
    void MusicVolumeChanged();
    void VoicesVolumeChanged();
    void SFXVolumeChanged();
    void ResetToDefaultPressed();
    bool Back();
    void SetControlType() {}

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    void SetSliders();
};

// Vibration and camera inversion pickers (index 0 off, 1 on).
class ControlsSettingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(ControlsSettingsUI, QuorvEngine::Component)

public:
    // Look sensitivity at slider 0 and 1.
    static constexpr float c_min = 0.1f;
    static constexpr float c_max = 3.0f;

    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<SettingOptionUI> m_Vibration;
    QuorvEngine::Ref<SettingOptionUI> m_InvertX;
    QuorvEngine::Ref<SettingOptionUI> m_InvertY;
    QuorvEngine::Ref<ButtonTweener> m_settingsButton;

    void Setup();
    // Brings each picker that differs to the stored value: invert X, invert Y, vibration.
    void LoadControlSettings();
    void OnVibrationChanged(int32_t index);
    void OnInvertXChanged(int32_t index);
    void OnInvertYChanged(int32_t index);
    // A slider value (clamped to 0..1) as a look sensitivity.
    void OnMouseSensitivityChange(float value);
    static float Sensitivity(float sliderValue);
    static float InvertSensitivity(float sensitivity);
    void ResetToDefault();
    bool Back();
    void SetControlType() {}

protected:
    bool TakesFrameSteps() const override { return false; }
    void Awake() override;
    void OnDestroy() override;
};

// Language, subtitles on or off, subtitle size and subtitle background.
class LanguageSettingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(LanguageSettingsUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<SettingOptionUI> m_languageSetting;
    QuorvEngine::Ref<SettingOptionUI> m_subtitleToggle;
    QuorvEngine::Ref<SettingOptionUI> m_subtitleSize;
    QuorvEngine::Ref<SettingOptionUI> m_overlayToggle;

    void Setup();
    void RefreshCurrentValues();
    void OnLanguageChanged(int32_t index);
    void SubtitlesToggled(int32_t index);
    void SubtitleSizeChanged(int32_t index);
    void OverlayToggled(int32_t index);
    void SetDefaultValues();
    void ResetToDefaults();
    // Texts change length with the language, so both settings windows lay their menus out again.
    void RefreshTables();
    bool Back();

protected:
    bool TakesFrameSteps() const override { return false; }
    void Awake() override;
    void OnDestroy() override;
};

// The eye-tracker options of desktop builds; the phone has no eye tracker, so the panel is switched
// off, its entry hidden and every handler inert.
class TobiiSettingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(TobiiSettingsUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<SettingOptionUI> m_EyetrackingEnabled;
    QuorvEngine::Ref<SettingOptionUI> m_EViewEnabled;
    QuorvEngine::Ref<SettingOptionUI> m_WorldInteractionEnabled;
    QuorvEngine::Ref<SettingOptionUI> m_JournalInteractionEnabled;
    QuorvEngine::Ref<SliderButton> m_EViewGazeSensitivity;
    QuorvEngine::Ref<SliderButton> m_EViewHeadSensitivity;
    int32_t DefaultColorIdx = 0;

    void Setup();
    bool Back();
    void LoadControlSettings() {}
    void OnEyetrackingEnabledChanged(int32_t) {}
    void OnEViewEnabledChanged(int32_t) {}
    void OnWorldInteractionEnabledChanged(int32_t) {}
    void OnJournalInteractionEnabledChanged(int32_t) {}
    void OnEViewGazeSensitivityChange(float) {}
    void OnEViewHeadSensitivityChange(float) {}
    void ResetToDefault() {}
    void VerifyET() {}

protected:
    bool TakesFrameSteps() const override { return false; }
};

// The video panel: on the phone its menu holds brightness and reset to defaults, and opening it goes
// straight to the brightness panel. The advanced options and their countdown live in AdvancedVideoUI.
class VideoSettingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(VideoSettingsUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<BrightnessUI> m_brightness;
    QuorvEngine::Ref<AdvancedVideoUI> m_advanced;
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<ButtonTweener> m_resetToDefault;
    QuorvEngine::Ref<ButtonTweener> m_brightnessButton;
    QuorvEngine::Ref<SettingsWindow> m_window;
    // When set, leaving the panel saves the preferences.
    bool m_dirty = false;

    void Setup();
    // True when the panel was left; the brightness panel and pending advanced changes answer first.
    bool Back();
    void BrightnessPressed();
    void CloseBrightness();
    void ResetToDefaultPressed();
    void ScreenSizePressed() {}
    void CloseScreenSize() {}
    void UpdateAcceptingInput(bool accepting);
    void SetControlType();
    void SetControlScheme() { SetControlType(); }

protected:
    bool TakesFrameSteps() const override { return false; }
    void Awake() override;
};
