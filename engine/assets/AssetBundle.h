#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

struct zip;

namespace QuorvEngine {

class AssetBundle;
class Entity;

class AssetBundleCreateRequest final : public AsyncOperation
{
public:
    AssetBundle* assetBundle() const;

private:
    friend class AssetBundle;
    std::shared_ptr<ObjectLink> m_bundle;
};

class AssetBundleRequest final : public AsyncOperation
{
public:
    Object* asset() const { return m_assets.empty() ? nullptr : m_assets.front(); }
    const std::vector<Object*>& allAssets() const { return m_assets; }

private:
    friend class AssetBundle;
    std::vector<Object*> m_assets;
};

// A bundle: a zip archive of named entries, told apart by their file endings (see ClassifyAssetFile).
// An optional entry "bundle.json" names the main object: {"main": "name"}. Objects are read from the
// archive on first request and belong to the bundle until it is unloaded.
class AssetBundle final : public Object
{
    QUORV_TYPE(AssetBundle, Object)

public:
    ~AssetBundle() override;

    // Both asynchronous forms complete on a later frame, never inside the call; the request's bundle is
    // null when the file is missing, damaged or not a bundle.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);
    static AssetBundle* LoadFromFile(const std::string& path);
    static AssetBundle* LoadFromMemory(std::vector<uint8_t> bytes);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // The most the entries of one bundle may expand to, all together: a small archive whose entries
    // claim more is refused as damaged when it is opened, before any entry is read. Tests lower it.
    static inline uint64_t s_maxExpandedBytes = 512ull * 1024 * 1024;
    // The largest bundle file LoadFromFile reads (it reads the file whole): a larger one is refused as
    // damaged before a byte of it is read. Tests lower it.
    static inline uint64_t s_maxFileBytes = 512ull * 1024 * 1024;
    // Whether the file opens as a bundle (a consistent archive within that budget) without loading it;
    // false with the reason in problem.
    static bool CheckFile(const std::string& path, std::string& problem);
    // Frames an asynchronous bundle operation takes; tests may lengthen it.
    static inline int32_t s_asyncFrames = 1;

    // By asset name (case is ignored) or by entry path.
    Object* LoadAsset(std::string_view name);
    template <class T>
    T* LoadAsset(std::string_view name)
    {
        return dynamic_cast<T*>(LoadAsset(name));
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name);
    // Every object but the scenes, in entry order.
    std::vector<Object*> LoadAllAssets();
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();
    bool Contains(std::string_view name) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool isStreamedSceneAssetBundle() const;
    Object* mainAsset();

    // The JSON text of a scene held by this bundle, by scene name or path.
    std::optional<std::string> ReadSceneText(std::string_view nameOrPath) const;

    // Closes the bundle; with unloadAllLoadedObjects every object taken from it goes too. The bundle
    // object itself is freed: Refs to it read as null afterwards.
    void Unload(bool unloadAllLoadedObjects);

    const std::string& sourcePath() const { return m_sourcePath; }

    struct Entry
    {
        std::string path;
        std::string name;
        AssetKind kind = AssetKind::kTextAsset;
        int64_t index = -1;
        Object* loaded = nullptr;
        bool materialising = false;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    AssetBundle() = default;
    static AssetBundle* Open(std::vector<uint8_t> bytes, const std::string& sourcePath);
    std::optional<std::vector<uint8_t>> ReadEntry(const Entry& entry) const;
    Object* Materialise(Entry& entry);
    Object* MaterialiseEntry(Entry& entry);
    Entry* FindEntry(std::string_view name);
    const Entry* FindEntry(std::string_view name) const;

    std::vector<uint8_t> m_bytes;
    zip* m_archive = nullptr;
    std::string m_sourcePath;
    std::string m_mainName;
    std::vector<Entry> m_entries;
    std::vector<Ref<Entity>> m_templates;
};

}  // namespace QuorvEngine
