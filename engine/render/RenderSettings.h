#pragma once

#include "engine/math/Color.h"

namespace QuorvEngine {

// The scene-wide render settings in force: those of the active scene, which each scene reads with its
// content. Without an active scene the fog is off and writes go nowhere.
class RenderSettings
{
public:
    RenderSettings() = delete;

    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    // A colour holding a NaN or an infinity is refused with a warning.
    static void SetFogColor(const Color& color);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
};

}  // namespace QuorvEngine
