#pragma once

#include <cstdint>
#include <vector>

namespace QuorvEngine {

// Special values of Screen::sleepTimeout (any other value is seconds).
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// The display the game would draw to. Headless: the size is whatever the host or a test says.
class Screen {
public:
    static inline int32_t width = 1920;
    static inline int32_t height = 1080;
    static inline int32_t sleepTimeout = SleepTimeout::SystemSetting;
    // Pixels per inch; 0 until the host or a test sets it, as on a device that does not report it.
    static inline float dpi = 0.0f;
    // The modes the display supports, in the display's order; headless, whatever the host or a test
    // configures (the default size at 60 Hz until then).
    static inline std::vector<Resolution> resolutions = {{1920, 1080, 60}};

    static void Reset() {
        width = 1920;
        height = 1080;
        sleepTimeout = SleepTimeout::SystemSetting;
        dpi = 0.0f;
        resolutions = {{1920, 1080, 60}};
    }
};

}  // namespace QuorvEngine
