#pragma once

#include "engine/math/Color.h"
#include "engine/render/FogMode.h"

namespace QuorvEngine {

class Material;

// The scene-wide render settings in force: those of the active scene, which each scene reads with its
// content. Without an active scene every setting reads its default and writes go nowhere.
class RenderSettings
{
public:
    RenderSettings() = delete;

    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    // A colour holding a NaN or an infinity is refused with a warning.
    static void SetFogColor(const Color& color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    // How thick exponential fog is; a negative or non-finite density is refused with a warning.
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static Color ambientLight();
    // A colour holding a NaN or an infinity is refused with a warning.
    static void SetAmbientLight(const Color& color);
    // The material the sky is drawn with, or none.
    static Material* skybox();
    static void SetSkybox(Material* material);
    static float haloStrength();
    static void SetHaloStrength(float strength);
    static float flareStrength();
    static void SetFlareStrength(float strength);
    static float flareFadeSpeed();
    static void SetFlareFadeSpeed(float speed);
};

}  // namespace QuorvEngine
