#pragma once

#include <memory>
#include <vector>

#include "engine/render/LightmapSettings.h"

class OMLightmapData;

// Collects the lightmap sets of separately baked scene pieces into one global lightmap list and
// re-points each piece's renderers at its entries there.
class LightMapManager
{
public:
    // The instance, made on first use.
    static LightMapManager& Singleton();
    // Appends the set when the instance exists; before that nothing happens.
    static void AddLightmaps(const OMLightmapData& data);

    // Forgets the collected entries; the renderer's list stays until the next append.
    void Reset() { m_lightmapDatas.clear(); }

    const std::vector<QuorvEngine::LightmapData>& lightmapDatas() const { return m_lightmapDatas; }

    // Drops the instance.
    static void ResetForTests() { s_instance.reset(); }

private:
    void Append(const OMLightmapData& data);

    static inline std::unique_ptr<LightMapManager> s_instance;
    std::vector<QuorvEngine::LightmapData> m_lightmapDatas;
};
