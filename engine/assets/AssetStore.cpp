#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/core/Engine.h"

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

void AssetStore::AddLooseTemplate(Object* templateRoot)
{
    if (templateRoot != nullptr)
        m_looseTemplates.emplace_back(templateRoot->link());
}

size_t AssetStore::UnloadUnused()
{
    // Templates first: a template no one can reach any more would otherwise keep its assets forever.
    std::vector<Object*> unusedTemplates;
    std::erase_if(m_looseTemplates, [&unusedTemplates](const std::weak_ptr<ObjectLink>& weak) {
        const std::shared_ptr<ObjectLink> link = weak.lock();
        if (link == nullptr || link->target == nullptr)
            return true;
        // The template's own link and the one locked here.
        if (link.use_count() > 2)
            return false;
        unusedTemplates.push_back(link->target);
        return true;
    });
    for (Object* unused : unusedTemplates)
        Engine::DestroyImmediate(unused);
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
    m_looseTemplates.clear();
}

}  // namespace QuorvEngine
