#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/input/KeyBinding.h"

// The settings model: the only code that knows the player options' preference keys, kinds and
// defaults, and the only code that hands a value to the part of the game that uses it. Each group
// reads an option from the preferences store with its default, and sets it by applying it to its
// consumer (when that exists) and then writing it. Integral options are stored as numbers and read
// by truncation toward zero; a stored number that is not finite, or an integral one beyond 32 bits,
// reads as the default. Main thread only.
class BrimorSettingsManager
{
public:
    // Player volumes, handed raw to the audio manager, which mixes master and category itself.
    class AudioSettingsManager
    {
    public:
        static constexpr std::string_view c_masterKey = "MASTER_VOLUME";
        static constexpr std::string_view c_musicKey = "MUSIC_VOLUME";
        static constexpr std::string_view c_voicesKey = "VOICES_VOLUME";
        static constexpr std::string_view c_sfxKey = "SFX_VOLUME";

        static float GetMasterVolume();
        static float GetMusicVolume();
        static float GetVoicesVolume();
        static float GetSFXVolume();
        static void SetMasterVolume(float value);
        static void SetMusicVolume(float value);
        static void SetVoicesVolume(float value);
        static void SetSFXVolume(float value);
        // Master, music, voices, effects, each from its getter.
        static void ResetAllSettingsFromPrefs();
        // Applies the stored volumes once the audio configuration is registered: at once when it is,
        // else when the audio manager announces it (once per call). Without an audio manager the
        // volumes are written unapplied.
        static void ResetAllSettingsFromPrefsAfterLoad();
        // Takes one pending deferred apply off the audio manager's notice.
        static void DescribeAfterInvoke();
    };

    // The brightness adjustment of the main camera's colour grading.
    class BrightnessSettingsManager
    {
    public:
        static constexpr std::string_view c_key = "BrightnessAdjust";

        static float GetBrightness();
        static void SetBrightness(float value);
        static void ResetAllSettingsFromPrefs();
    };

    // Vibration and the free-roam camera options.
    class ControlSettingsManager
    {
    public:
        static constexpr std::string_view c_vibrationKey = "USE_VIBRATION";
        static constexpr std::string_view c_invertXKey = "INVERT_X";
        static constexpr std::string_view c_invertYKey = "INVERT_Y";
        static constexpr std::string_view c_lookSensitivityKey = "LOOK_SENSITIVITY";

        static int32_t GetVibration();
        static int32_t GetInvertX();
        static int32_t GetInvertY();
        static float GetLookSensitivity();
        // 0 disables the rumble manager; button presses vibrate while the value is above 0.
        static void SetVibration(int32_t value);
        // 1 and 0 set and clear the camera's flag; any other value leaves the camera but is stored.
        static void SetInvertX(int32_t value);
        static void SetInvertY(int32_t value);
        static void SetLookSensitivity(float value);
        // Vibration, invert X, invert Y, look sensitivity.
        static void ResetAllSettingsFromPrefs();
    };

    // The subtitle options.
    class LanguageSettingsManager
    {
    public:
        static constexpr std::string_view c_toggleKey = "SubtitleToggle";
        static constexpr std::string_view c_sizeKey = "SubtitleSize";
        static constexpr std::string_view c_overlayKey = "SubtitleOverlay";

        static int32_t GetSubtitlesToggled();
        static int32_t GetSubtitleSize();
        static int32_t GetSubtitleOverlayToggled();
        // Shown exactly when the value is 1; the value is stored unchanged.
        static void SetSubtitlesToggled(int32_t value);
        static void SetSubtitleSize(int32_t value);
        static void SetSubtitleOverlayToggled(int32_t value);
        // On/off, size, overlay.
        static void ResetAllSettingsFromPrefs();
    };

    // The share of the screen the picture keeps.
    class ScreenSizSettingseManager
    {
    public:
        static constexpr std::string_view c_key = "Player_ScreenScale";

        static float GetScale();
        static void SetScale(float value);
        static void ResetAllSettingsFromPrefs();
    };

    // The player's keys of nine inputs, stored as decimal key codes joined by commas.
    class KeyBindingSettingsManager
    {
    public:
        using Binding = std::shared_ptr<KeyBinding>;

        static Binding GetForward();
        static Binding GetLeft();
        static Binding GetRight();
        static Binding GetBack();
        static Binding GetJog();
        static Binding GetSkipCutscene();
        static Binding GetCheckReminder();
        static Binding GetOpenJournal();
        static Binding GetInteract();
        static void SetForward(const Binding& binding);
        static void SetLeft(const Binding& binding);
        static void SetRight(const Binding& binding);
        static void SetBack(const Binding& binding);
        static void SetJog(const Binding& binding);
        static void SetSkipCutscene(const Binding& binding);
        static void SetCheckReminder(const Binding& binding);
        static void SetOpenJournal(const Binding& binding);
        static void SetInteract(const Binding& binding);

        // The binding's key codes joined by commas; an empty list gives the empty text.
        static std::string CSVCodesFromBinding(const KeyBinding& binding);
        // The input service's live binding of the input with its keys replaced by the codes of the
        // text (parts that are not integers dropped); none without the input service or the binding.
        static Binding BindingFromCSV(eGameInput input, std::string_view text);
        // Hands the binding to the input service.
        static void setKeyBind(const Binding& binding);
        // The nine in order, then every key-binding row reloads.
        static void ResetAllSettingsFromPrefs();
    };

    // Render quality: presets, effects, shadows and the stored display values. Nothing of it is
    // applied at start-up.
    class RenderSettingsManager
    {
    public:
        struct Resolution
        {
            int32_t width = 0;
            int32_t height = 0;
            int32_t refreshRate = 0;
            friend bool operator==(const Resolution&, const Resolution&) = default;
        };

        static constexpr std::string_view c_settingsNameKey = "Render_SettingsName";
        static constexpr std::string_view c_generalQualityKey = "Render_GeneralQuality";
        static constexpr std::string_view c_fxaaKey = "Render_FXAA";
        static constexpr std::string_view c_fxQualityKey = "Render_FXQuality";
        static constexpr std::string_view c_shadowQualityKey = "Render_ShadowQuality";
        static constexpr std::string_view c_textureQualityKey = "Render_TextureQuality";
        static constexpr std::string_view c_vsyncKey = "VSync";
        static constexpr std::string_view c_resolutionKey = "Screen_Resolution";
        static constexpr std::string_view c_displayModeKey = "DISPLAY_MODE";

        // Only the standalone game may change video settings.
        static bool CheckCanSetVideo();
        static bool CheckCanSetStandAloneVideo() { return false; }
        static void SetSetingsDesignation(std::string_view name);
        static std::string GetSettingsDesignation();
        static int32_t GetQualityLevel();
        // Levels 0 to 3 apply their preset (each part saved); any other level applies nothing. The
        // level itself is written only when save is set.
        static void SetQualityLevel(int32_t level, bool save);
        static void SetFXAA(int32_t level, bool save);
        static void SetEffectsQuality(int32_t level, bool save);
        static void SetShadowQuality(int32_t level, bool save);
        static void SetTextureQuality(int32_t level, bool save);
        // Stored only: the phone's display has no vertical-sync choice.
        static void SetVSync(int32_t value, bool save);
        static int32_t GetVSync();
        static int32_t GetFXAA();
        static int32_t GetTextureQuality();
        static int32_t GetEffectsQuality();
        static int32_t GetShadowQuality();
        static int32_t GetDisplayMode();
        static int32_t GetOmbrelPrefDisplayMode();
        static Resolution GetOmbrelPrefResolution();
        static Resolution GetCurrentScreenResolution();
        static std::string GetCurrentScreenResolutionAsString();
        static Resolution CurrentResolution();
        static std::string CurrentResolutionString();
        static std::string ResolutionToString(const Resolution& resolution);
        // Width, capital X, height; anything else gives 640 by 480.
        static Resolution stringToResolution(std::string_view text);
        // The phone's display is fixed: neither applied nor stored.
        static void SetScreenResolution(const Resolution&, bool) {}
        static void SetDisplayMode(int32_t, bool) {}
        static int32_t CheckQualityLevel() { return 0; }
        static void SaveSettings();
        // The stored render values take effect only through the video screen.
        static void ResetAllSettingsFromPrefs() {}
    };

    enum class QualityLevels : int32_t
    {
        kLow = 0,
        kMedium = 1,
        kHigh = 2,
        kHella = 3,
        kCustom = 4,
    };
};
