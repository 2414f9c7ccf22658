#pragma once

// The device's vibrator, separate from game-pad rumble.
class AndroidVibration
{
public:
    // Looks up the vibrator service and whether the device has a vibrator.
    static void Init();
    static bool HasVibrator() { return s_hasVibrator; }

private:
    static inline bool s_hasVibrator = false;
};
