#include "engine/assets/AssetStore.h"

#include <algorithm>

namespace QuorvEngine {

AssetStore& AssetStore::Instance()
{
    static AssetStore s_store;
    return s_store;
}

void AssetStore::ReleaseBundle(const Object* bundle, bool unloadObjects)
{
    if (unloadObjects)
    {
        std::vector<std::unique_ptr<Object>> freed;
        for (Entry& e : m_assets)
            if (e.owner == bundle)
                freed.push_back(std::move(e.asset));
        std::erase_if(m_assets, [](const Entry& e) { return e.asset == nullptr; });
        return;  // freed here, after the list is consistent again
    }
    for (Entry& e : m_assets)
        if (e.owner == bundle)
            e.owner = nullptr;
}

size_t AssetStore::UnloadUnused()
{
    // Only the asset's own link holds the shared block when no Ref to it exists anywhere.
    std::vector<std::unique_ptr<Object>> freed;
    for (Entry& e : m_assets)
        if (e.owner == nullptr && e.asset->link().use_count() == 1)
            freed.push_back(std::move(e.asset));
    std::erase_if(m_assets, [](const Entry& e) { return e.asset == nullptr; });
    return freed.size();
}

void AssetStore::Unload(Object* asset)
{
    auto found = std::find_if(m_assets.begin(), m_assets.end(), [asset](const Entry& e) { return e.asset.get() == asset; });
    if (found == m_assets.end())
        return;
    std::unique_ptr<Object> freed = std::move(found->asset);
    m_assets.erase(found);
}

void AssetStore::Clear()
{
    std::vector<Entry> all;
    all.swap(m_assets);
}

}  // namespace QuorvEngine
