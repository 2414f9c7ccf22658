#pragma once

// The splash screen shown at start-up, before the title. The splash sequence itself comes with the
// front-end menus; the save system already holds it while a corruption or preferences prompt is up.
class SplashScreenWindow
{
public:
    // While set, the splash sequence waits.
    static inline bool s_SplashPaused = false;
};
