#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

// How colours are blended: as stored, or in linear light.
enum class ColorSpace : int32_t {
    Gamma = 0,
    Linear = 1,
};

// The display and shadow settings the game chooses. Headless nothing waits for a display and no
// shadow is drawn; the values are kept.
class QualitySettings {
public:
    // Display refreshes to wait for between frames; 0 is no vertical sync.
    static inline int32_t vSyncCount = 1;
    static inline ColorSpace activeColorSpace = ColorSpace::Gamma;

    // World units from the camera within which shadows are drawn; a negative or non-finite distance is
    // refused with a warning.
    static float shadowDistance() { return s_shadows.distance; }
    static void SetShadowDistance(float distance);
    // Shadow cascades, 0 (none) to 4; other counts are refused with a warning.
    static int32_t shadowCascades() { return s_shadows.cascades; }
    static void SetShadowCascades(int32_t cascades);
    // Where the two-cascade set-up splits, as a share of the shadow distance (0..1).
    static float shadowCascade2Split() { return s_shadows.cascade2Split; }
    static void SetShadowCascade2Split(float split);
    // The three splits of the four-cascade set-up, each a share of the shadow distance (0..1).
    static Vector3 shadowCascade4Split() { return s_shadows.cascade4Split; }
    static void SetShadowCascade4Split(const Vector3& splits);

    // The shadow-map resolution of lights that take the global one: 0 low, 1 medium, 2 high, 3 very high.
    static inline int32_t shadowResolution = 2;

    static void Reset();

private:
    struct Shadows
    {
        float distance = 150.0f;
        int32_t cascades = 4;
        float cascade2Split = 1.0f / 3.0f;
        Vector3 cascade4Split = Vector3(1.0f / 15.0f, 0.2f, 7.0f / 15.0f);
    };
    static Shadows s_shadows;
};

}  // namespace QuorvEngine
