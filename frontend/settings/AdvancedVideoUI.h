#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/util/CTimer.h"
#include "frontend/settings/BrimorSettingsManager.h"

class OmbrelDynamicUILabel;
class SettingOptionUI;
class VideoSettingsUI;
namespace QuorvEngine {
class UISlider;
class UITable;
}  // namespace QuorvEngine

// The advanced video options (quality preset, anti-aliasing, effects, shadows, vertical sync,
// resolution, display mode), the pending-change state and the 15-second confirmation countdown that
// brings the earlier values back unless the player confirms in time. On the phone the values are
// shown and counted down, not applied.
class AdvancedVideoUI : public QuorvEngine::Component
{
    QUORV_TYPE(AdvancedVideoUI, QuorvEngine::Component)

public:
    using Resolution = BrimorSettingsManager::RenderSettingsManager::Resolution;
    using QualityLevels = BrimorSettingsManager::QualityLevels;

    static constexpr float c_applyTime = 15.0f;
    static constexpr int32_t c_lowVsync = 0;
    static constexpr int32_t c_medVsync = 1;
    static constexpr int32_t c_highVsync = 1;
    static constexpr int32_t c_hellaVsync = 1;
    static constexpr const char* c_applyMsgKey = "SETTINGS_CODE_APPLYMSG";
    static constexpr const char* c_backMsgKey = "SETTINGS_CODE_BACKMSG";

    // The values the option widgets show.
    class RenderSettings
    {
    public:
        // Anti-aliasing widget index to quality, and quality to widget index.
        static constexpr std::array<int32_t, 5> s_uiToFxaa = {4, 0, 1, 2, 3};
        static constexpr std::array<int32_t, 5> s_fxaaToUi = {1, 2, 3, 4, 0};

        int32_t m_displayMode = 0;
        int32_t m_vSync = 1;
        int32_t m_FXAALevel = 0;
        int32_t m_LODLevel = 0;
        int32_t m_effectsLevel = 0;
        int32_t m_shadowLevel = 0;
        Resolution m_currentResolution;
        std::vector<Resolution> m_resolutions;
        std::vector<std::string> m_resolutionsAsString;

        // A table entry, or the default (the first entry's place) for an index outside the table, so
        // a damaged stored value never reads past it.
        static int32_t UiToFxaa(int32_t index);
        static int32_t FxaaToUi(int32_t quality);

        void SetDetailMode(int32_t preset);
        // The entry at the index; an index past the list keeps the current one.
        void SetScreenResolution(int32_t index);
        void SetVSync(int32_t value) { m_vSync = value; }
        void SetAntiAlisasingFXAA(int32_t index) { m_FXAALevel = index; }
        void SetEffectsQuality(int32_t level) { m_effectsLevel = level; }
        void SetShadowQuality(int32_t level) { m_shadowLevel = level; }
        void SetDisplayMode(int32_t mode) { m_displayMode = mode; }
        void ReadSettingsFromOmbrelPrefs();
        void GenerateResolutions();
        static int32_t ResolutionIndex(const std::vector<Resolution>& list, int32_t width, int32_t height, int32_t refreshRate);
        QualityLevels CheckQualityLevel() const;
        void ApplySettings() const;
        void SaveSettings() const;
        void RevertSettings() const {}
    };

    struct PriorSettings
    {
        float brightness = 1.0f;
        float screenSize = 1.0f;
    };

    // ---- template ----
    QuorvEngine::Ref<VideoSettingsUI> m_videoSettings;

    RenderSettings m_renderSettings;
    bool m_hasChanges = false;
    CTimer m_applyTimer;
    PriorSettings m_priorSettingToReset;
    bool m_resettingDefaults = false;

    void Setup();
    void UpdatePriorSettings();
    void ApplyPressed();
    void ApplyConfirmed();
    void ApplyCanceled();
    void RestoreDefaultsTimerMessage();
    void RestorePriorToDefaultsValues();
    // Reset to defaults: reads the stored values a frame later, then counts down. Started on the
    // video panel.
    static QuorvEngine::Routine ResetDefaults(QuorvEngine::Ref<AdvancedVideoUI> self);
    void Back();
    void BackConfirmed();
    void BackCanceled();
    void SettingHasChanged();
    static void SetOption(SettingOptionUI* widget, int32_t index);

    void SetDetailLevel(int32_t index);
    void SetDetailLevelUp(int32_t index) { SetDetailLevel(index); }
    void SetDetailLevelDown(int32_t index) { SetDetailLevel(index); }
    void SetResolution(int32_t index);
    void SetResolutionUp(int32_t index) { SetResolution(index); }
    void SetResolutionDown(int32_t index) { SetResolution(index); }
    void SetDisplayMode(int32_t index);
    void SetDisplayModeUp(int32_t index) { SetDisplayMode(index); }
    void SetDisplayModeDown(int32_t index) { SetDisplayMode(index); }
    void SetVSync(int32_t index);
    void SetVSyncOn(int32_t index) { SetVSync(index); }
    void SetVSyncOff(int32_t index) { SetVSync(index); }
    void SetAntiAlisasingFXAA(int32_t index);
    void SetAntiAlisasingFXAAUp(int32_t index) { SetAntiAlisasingFXAA(index); }
    void SetAntiAlisasingFXAADown(int32_t index) { SetAntiAlisasingFXAA(index); }
    void SetEffectsQuality(int32_t index);
    void SetEffectsQualityUp(int32_t index) { SetEffectsQuality(index); }
    void SetEffectsQualityDown(int32_t index) { SetEffectsQuality(index); }
    void SetShadowQuality(int32_t index);
    void SetShadowQualityUp(int32_t index) { SetShadowQuality(index); }
    void SetShadowQualityDown(int32_t index) { SetShadowQuality(index); }
    void LoadAdvancedSettings() {}
    void UpdateText() {}
    void UpdateDetailLevelName() {}
    void Show() {}

    // The countdown message for n seconds left.
    static std::string ApplyMessage(int32_t seconds, bool forCountdown);

protected:
    void Update() override;

private:
    void OpenCountdownPopup(bool resetting);
    void ShowCornerStrip(bool shown);
    void HideApplyOptions();
    static QuorvEngine::Routine ApplyResolution(RenderSettings settings);
    static QuorvEngine::Routine RevertResolution();

    int32_t m_shownSeconds = -1;
};

// The screen-size panel: a slider for the share of the screen the picture keeps.
class ScreenSizeUI : public QuorvEngine::Component
{
    QUORV_TYPE(ScreenSizeUI, QuorvEngine::Component)

public:
    static constexpr float c_minScreenSize = 0.6f;
    static constexpr float c_maxScreenSize = 1.0f;
    static constexpr const char* c_SCREEN_SIZE_LOC_KEY_PC = "SCREEN_SIZE_CODE_PC";
    static constexpr const char* c_SCREEN_SIZE_LOC_KEY_CONSOLE = "SCREEN_SIZE_CODE_CONSOLE";
    static inline float s_DefaultCameraScale = 1.0f;

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UISlider> m_scalingSlider;
    QuorvEngine::Ref<VideoSettingsUI> m_VideoSettings;
    QuorvEngine::Ref<OmbrelDynamicUILabel> m_directions;
    QuorvEngine::Ref<OmbrelDynamicUILabel> m_applyIconLabel;
    QuorvEngine::Ref<QuorvEngine::UITable> m_applyTable;

    float m_currentCameraScale = 1.0f;
    float currentCameraScale() const { return m_currentCameraScale; }

    void Load();
    // Select or back: the video panel's back, the prior settings remembered again, the store saved.
    void ApplyPressed();
    void ResetToDefault();
    void SetControlType();
    void SetUp() {}
    void ScaleToSliderPosition() {}

protected:
    void OnEnable() override;
    void Update() override;
};
