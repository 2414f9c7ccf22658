#pragma once

#include <cstdint>

namespace QuorvEngine {

// How colours are blended: as stored, or in linear light.
enum class ColorSpace : int32_t {
    Gamma = 0,
    Linear = 1,
};

// The display settings the game chooses. Headless nothing waits for a display; the values are kept.
class QualitySettings {
public:
    // Display refreshes to wait for between frames; 0 is no vertical sync.
    static inline int32_t vSyncCount = 1;
    static inline ColorSpace activeColorSpace = ColorSpace::Gamma;

    static void Reset() {
        vSyncCount = 1;
        activeColorSpace = ColorSpace::Gamma;
    }
};

}  // namespace QuorvEngine
