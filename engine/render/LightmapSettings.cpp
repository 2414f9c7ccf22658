/*
 * Registers the baked-lighting records with the type registry and serves the active scene's set
 * through static calls. Reads go through ActiveOrNone, which falls back to defaults, while writes
 * go through Active and are dropped when it gives null.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/assets/AssetObjects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ActiveSceneSettings.h"
#include "engine/render/LightProbes.h"

namespace QuorvEngine {

QUORV_REGISTER_RECORD(LightmapData, "QuorvEngine.LightmapData")
{
    type.Field("lightmapColor", &LightmapData::lightmapColor);
    type.Field("lightmapDir", &LightmapData::lightmapDir);
}

QUORV_REGISTER_RECORD(SceneLightmapSettings, "QuorvEngine.SceneLightmapSettings")
{
    type.Field("lightmaps", &SceneLightmapSettings::lightmaps);
    type.Field("lightmapsMode", &SceneLightmapSettings::lightmapsMode);
    type.Field("lightProbes", &SceneLightmapSettings::lightProbes);
}

namespace {
SceneLightmapSettings* Active() { return ActiveSceneSettings(&Scene::lightmapSettings); }
// The fallback comes back const, so no setter can write into the defaults by way of it.
const SceneLightmapSettings& ActiveOrNone() { return ActiveSceneSettingsOrDefaults(&Scene::lightmapSettings); }
}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() { return ActiveOrNone().lightmaps; }

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps)
{
    if (SceneLightmapSettings* settings = Active())
        settings->lightmaps = std::move(lightmaps);
}

const LightmapData* LightmapSettings::GetLightmap(int32_t index)
{
    const std::vector<LightmapData>& list = lightmaps();
    // The sign is tested before the cast to size_t. With two entries, index 1 gives the second,
    // while -1 and 2 give null. The pointer leads into the settings' own list, so do not keep it
    // across SetLightmaps.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

LightmapsMode LightmapSettings::lightmapsMode() { return ActiveOrNone().lightmapsMode; }

void LightmapSettings::SetLightmapsMode(LightmapsMode mode)
{
    if (SceneLightmapSettings* settings = Active())
        settings->lightmapsMode = mode;
}

LightProbes* LightmapSettings::lightProbes() { return ActiveOrNone().lightProbes.get(); }

void LightmapSettings::SetLightProbes(LightProbes* probes)
{
    if (SceneLightmapSettings* settings = Active())
        settings->lightProbes = probes;
}

}  // namespace QuorvEngine
