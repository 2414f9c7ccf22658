#pragma once

#include <cstdint>

#include "engine/platform/AndroidJavaObject.h"

// The phone's vibrator, reached through the engine's bridge to the Android framework; separate from
// game-pad rumble. Buttons and option selectors ask it for a short pulse when the player's vibration
// setting is on.
class AndroidVibration
{
public:
    AndroidVibration() = delete;

    // Looks the vibrator service up and records whether the device has a vibrator.
    static void Init();
    // Vibrates once for that many milliseconds on a device with a vibrator; looks the service up first
    // when that has not happened yet.
    static void Vibrate(int64_t milliseconds);
    static bool hasVibrator() { return s_hasVibrator; }

    // Forgets the service (tests and a fresh run).
    static void Reset();

    static inline QuorvEngine::AndroidJavaObject vibrator;

private:
    static inline bool s_hasVibrator = false;
};
