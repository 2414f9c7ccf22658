/*
 * Every getter and setter looks up the active scene's settings record anew and keeps no copy, so a
 * change of active scene shows on the next call. Getters use a lookup that falls back to defaults,
 * while setters use one that may yield null, in which case the write is dropped. The colour and
 * density setters check their value before it reaches the record. The registration at the top
 * describes the same record to the reflection system.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ActiveSceneSettings.h"
#include "engine/render/RenderChecks.h"

namespace QuorvEngine {

// The quoted names are the keys reflection knows these fields by, so they have to match the scene
// data, and a new setting needs a line here as well as a struct member.
QUORV_REGISTER_RECORD(SceneRenderSettings, "QuorvEngine.SceneRenderSettings")
{
    type.Field("fog", &SceneRenderSettings::fog);
    type.Field("fogColor", &SceneRenderSettings::fogColor);
    type.Field("fogMode", &SceneRenderSettings::fogMode);
    type.Field("fogDensity", &SceneRenderSettings::fogDensity);
    type.Field("fogStartDistance", &SceneRenderSettings::fogStartDistance);
    type.Field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
    type.Field("ambientLight", &SceneRenderSettings::ambientLight);
    type.Field("skybox", &SceneRenderSettings::skybox);
    type.Field("haloStrength", &SceneRenderSettings::haloStrength);
    type.Field("flareStrength", &SceneRenderSettings::flareStrength);
    type.Field("flareFadeSpeed", &SceneRenderSettings::flareFadeSpeed);
}

namespace {
// Null without an active scene, so a caller has to test it before writing. The reference from
// ActiveOrDefault below needs no such test.
SceneRenderSettings* Active() { return ActiveSceneSettings(&Scene::renderSettings); }
const SceneRenderSettings& ActiveOrDefault() { return ActiveSceneSettingsOrDefaults(&Scene::renderSettings); }

// The pointer to member picks the field to write. T is deduced from both arguments, which must
// agree exactly: SetSkybox therefore wraps its raw pointer in a Ref<Material> first, as a plain
// Material* would not compile.
template <class T>
void SetActive(T SceneRenderSettings::*member, T value)
{
    if (SceneRenderSettings* settings = Active())
        settings->*member = std::move(value);
}
}  // namespace

bool RenderSettings::fog() { return ActiveOrDefault().fog; }
Color RenderSettings::fogColor() { return ActiveOrDefault().fogColor; }
FogMode RenderSettings::fogMode() { return ActiveOrDefault().fogMode; }
float RenderSettings::fogDensity() { return ActiveOrDefault().fogDensity; }
float RenderSettings::fogStartDistance() { return ActiveOrDefault().fogStartDistance; }
float RenderSettings::fogEndDistance() { return ActiveOrDefault().fogEndDistance; }
Color RenderSettings::ambientLight() { return ActiveOrDefault().ambientLight; }
// Hands out a plain pointer while the settings record keeps the Ref, so a caller that stores the
// material needs a Ref of its own.
Material* RenderSettings::skybox() { return ActiveOrDefault().skybox.get(); }
float RenderSettings::haloStrength() { return ActiveOrDefault().haloStrength; }
float RenderSettings::flareStrength() { return ActiveOrDefault().flareStrength; }
float RenderSettings::flareFadeSpeed() { return ActiveOrDefault().flareFadeSpeed; }

void RenderSettings::SetFog(bool on) { SetActive(&SceneRenderSettings::fog, on); }
void RenderSettings::SetFogMode(FogMode mode) { SetActive(&SceneRenderSettings::fogMode, mode); }
void RenderSettings::SetFogStartDistance(float distance) { SetActive(&SceneRenderSettings::fogStartDistance, distance); }
void RenderSettings::SetFogEndDistance(float distance) { SetActive(&SceneRenderSettings::fogEndDistance, distance); }
void RenderSettings::SetSkybox(Material* material) { SetActive(&SceneRenderSettings::skybox, Ref<Material>(material)); }
void RenderSettings::SetHaloStrength(float strength) { SetActive(&SceneRenderSettings::haloStrength, strength); }
void RenderSettings::SetFlareStrength(float strength) { SetActive(&SceneRenderSettings::flareStrength, strength); }
void RenderSettings::SetFlareFadeSpeed(float speed) { SetActive(&SceneRenderSettings::flareFadeSpeed, speed); }

void RenderSettings::SetFogColor(const Color& color)
{
    // The text names the setting in the warning. A refused colour leaves the earlier one in force.
    if (IsFiniteColor(color, "RenderSettings.fogColor"))
        SetActive(&SceneRenderSettings::fogColor, color);
}

void RenderSettings::SetAmbientLight(const Color& color)
{
    if (IsFiniteColor(color, "RenderSettings.ambientLight"))
        SetActive(&SceneRenderSettings::ambientLight, color);
}

void RenderSettings::SetFogDensity(float density)
{
    // Written as a negated >= so that NaN, which compares false with everything, is refused here
    // too. Infinity passes the first test and is caught by the second. So -0.5 is refused, while 0
    // and 0.01 are stored.
    if (!(density >= 0) || !std::isfinite(density))
    {
        Debug::LogWarning("RenderSettings.fogDensity: " + std::to_string(density) + " is not a density; the fog keeps its own");
        return;
    }
    SetActive(&SceneRenderSettings::fogDensity, density);
}

}  // namespace QuorvEngine
