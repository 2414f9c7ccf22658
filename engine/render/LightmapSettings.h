#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/LightmapsMode.h"

namespace QuorvEngine {

class LightProbes;
class Texture2D;

// One entry of the lightmap list: the colour texture and, for directional lightmaps, the directional one.
struct LightmapData
{
    Ref<Texture2D> lightmapColor;
    Ref<Texture2D> lightmapDir;
};
QUORV_DECLARE_TYPE(LightmapData)

// A scene's baked lighting, read with the scene (its "lightmapSettings" object): the lightmaps its
// renderers point at by index, their mode, and its light probes.
struct SceneLightmapSettings
{
    std::vector<LightmapData> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::CombinedDirectional;
    Ref<LightProbes> lightProbes;
};
QUORV_DECLARE_TYPE(SceneLightmapSettings)

// The baked lighting in force: the active scene's. Without an active scene the lists are empty and
// writes go nowhere.
class LightmapSettings
{
public:
    LightmapSettings() = delete;

    static const std::vector<LightmapData>& lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
    // The entry at the index, or none for an index outside the list (no lightmap).
    static const LightmapData* GetLightmap(int32_t index);
    static LightmapsMode lightmapsMode();
    static void SetLightmapsMode(LightmapsMode mode);
    // The probe set whose probes light the scene's moving objects, or none.
    static LightProbes* lightProbes();
    static void SetLightProbes(LightProbes* probes);
};

}  // namespace QuorvEngine
