#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace QuorvEngine {

// Owns every loaded asset that is not an entity (text assets, materials, meshes, textures, clips,
// bundles). An asset belongs to the bundle it came from until that bundle is unloaded; assets with no
// bundle are freed by UnloadUnusedAssets once nothing holds a Ref to them.
class AssetStore
{
public:
    static AssetStore& Instance();

    template <class T>
    T* Add(std::unique_ptr<T> asset, const Object* ownerBundle)
    {
        T* raw = asset.get();
        m_assets.push_back({std::unique_ptr<Object>(asset.release()), ownerBundle});
        return raw;
    }

    // An asset made in code, owned by no bundle: freed by UnloadUnused once nothing holds a Ref to it.
    template <class T>
    T* AddLoose(std::unique_ptr<T> asset)
    {
        return Add(std::move(asset), nullptr);
    }

    // The bundle lets go: with unloadObjects its assets are freed, otherwise they stay as loose assets.
    void ReleaseBundle(const Object* bundle, bool unloadObjects);
    // A template its bundle let go of without destroying it (its copies may still be about): it stays
    // until nothing holds a Ref to it, then UnloadUnused destroys it, so the assets it names can go too.
    void AddLooseTemplate(Object* templateRoot);
    // Destroys the loose templates nothing refers to, then frees the loose assets nothing refers to;
    // returns how many assets were freed.
    size_t UnloadUnused();
    void Unload(Object* asset);
    void Clear();
    size_t count() const { return m_assets.size(); }

private:
    struct Entry
    {
        std::unique_ptr<Object> asset;
        const Object* owner;
    };
    std::vector<Entry> m_assets;
    std::vector<std::weak_ptr<ObjectLink>> m_looseTemplates;
};

}  // namespace QuorvEngine
