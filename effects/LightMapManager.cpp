/*
 * Merges the lightmaps of separately baked pieces into one list and hands it to the engine.
 * Appending shifts the piece's renderer indices by the number of entries already collected, so
 * they point at its own textures in the merged list. AddLightmaps does not create the instance:
 * Singleton must have been called before.
 */
#include "effects/LightMapManager.h"

#include "effects/OMLightmapData.h"
#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"

LightMapManager& LightMapManager::Singleton()
{
    if (!s_instance)
        s_instance = std::make_unique<LightMapManager>();
    return *s_instance;
}

void LightMapManager::AddLightmaps(const OMLightmapData& data)
{
    if (s_instance)
        s_instance->Append(data);
}

void LightMapManager::Append(const OMLightmapData& data)
{
    // Taken before the loop grows the list, as it is this set's offset: with 3 entries collected,
    // baked index 1 becomes 4.
    const int32_t first = static_cast<int32_t>(m_lightmapDatas.size());
    const int32_t count = static_cast<int32_t>(data.m_textures.size());
    for (int32_t j = 0; j < count; ++j)
    {
        QuorvEngine::LightmapData entry;
        entry.lightmapColor = data.m_textures[static_cast<size_t>(j)];
        // The directional list may be shorter than the colour list; such an entry keeps its
        // default lightmapDir.
        if (static_cast<size_t>(j) < data.m_texturesNear.size())
            entry.lightmapDir = data.m_texturesNear[static_cast<size_t>(j)];
        m_lightmapDatas.push_back(entry);
    }
    // Each renderer moves once, from the index it was baked with.
    if (data.entity() != nullptr)
        for (QuorvEngine::MeshRenderer* renderer : data.entity()->GetComponentsInChildren<QuorvEngine::MeshRenderer>(true))
            if (renderer->lightmapIndex >= 0 && renderer->lightmapIndex < count)
                renderer->lightmapIndex += first;
    // The whole list is set again, and the set appended last decides the mode.
    QuorvEngine::LightmapSettings::SetLightmaps(m_lightmapDatas);
    QuorvEngine::LightmapSettings::SetLightmapsMode(data.m_lightmapMode);
}
