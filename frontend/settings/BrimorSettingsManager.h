#pragma once

#include <cstdint>

// The settings model, one group per settings panel.
class BrimorSettingsManager
{
public:
    // The stored sound volumes.
    class AudioSettingsManager
    {
    public:
        // The master volume ("MASTER_VOLUME", default 1).
        static float GetMasterVolume() { return s_masterVolume; }
        static void SetMasterVolume(float value) { s_masterVolume = value; }

        // Back to the defaults.
        static void ResetForTests() { s_masterVolume = 1.0f; }

    private:
        static inline float s_masterVolume = 1.0f;
    };

    // The stored screen brightness.
    class BrightnessSettingsManager
    {
    public:
        // Re-applies the stored brightness; the screen's brightness comes with the rendering set-up.
        static void ResetAllSettingsFromPrefs();
        // The player's brightness: the preference "BrightnessAdjust", 1 when unset.
        static float GetBrightness();
    };

    // The stored camera options of free roam.
    class ControlSettingsManager
    {
    public:
        static bool GetInvertX() { return s_invertX; }
        static void SetInvertX(bool value);
        static bool GetInvertY() { return s_invertY; }
        static void SetInvertY(bool value);
        static float GetLookSensitivity() { return s_lookSensitivity; }
        static void SetLookSensitivity(float value);
        // Whether buttons buzz when chosen: the preference "USE_VIBRATION", 1 when unset.
        static int32_t GetVibration();

        // Back to the defaults.
        static void ResetForTests();

    private:
        static inline bool s_invertX = false;
        static inline bool s_invertY = false;
        static inline float s_lookSensitivity = 0.97f;
    };
};
