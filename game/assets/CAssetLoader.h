#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "foundation/util/CObjectPool.h"
#include "foundation/util/StackQueue.h"
#include "game/assets/CLoadedAsset.h"

class DataAssetLoader;

// The one place through which story projects, scrambled data scripts, bundles and built-in resources
// are brought into memory by path. Callers queue a request with a completion callback; one routine on
// this component serves the queue, one request at a time, finds the file in a fixed order of places,
// wraps the result in a pooled, reference-counted handle and calls the callback on a later frame.
// Bundles and resources found by name are cached by bundle name, so a second request for the same
// bundle shares the first handle. Every delivered handle owes exactly one Unload.
//
// Main thread only.
class CAssetLoader : public QuorvEngine::Component
{
    QUORV_TYPE(CAssetLoader, QuorvEngine::Component)

public:
    static constexpr std::string_view BUNDLE_POSTFIX = ".bytes";
    static constexpr std::string_view PROTOBUF_POSTFIX_BYTES = ".pbl.bytes";
    static constexpr std::string_view PROTOBUF_POSTFIX = ".pbl";
    static constexpr std::string_view ENCRYPTED_TEXT_POSTFIX = ".et.bytes";
    static constexpr std::string_view BUNDLE_DIR = "Bundles/";
    static constexpr std::string_view BUNDLE2_DIR = "PublishBundles/";
    static constexpr int32_t c_numAssetHandles = 256;
    static constexpr int32_t c_numQueueRequests = 48;

    // The handle is none when nothing could be loaded. A true answer lets the loader close the bundle
    // behind the handle at once (objects already taken from it stay); false keeps it open.
    using AssetLoadedCallback = std::function<bool(CLoadedAsset* loadedAsset, const std::any& cbParam)>;

    // One waiting request.
    struct CAssetQueueObj
    {
        std::string m_assetPathStr;
        AssetLoadedCallback m_callback;
        std::any m_cbParam;
        bool m_pathSpecified = false;
        bool m_loadBundleContents = true;

        void Clear();
    };

    // The two bundle sources as settings.
    struct AssetLoaderData
    {
        bool m_usePersistentBundles = true;
        bool m_useLocalBundles = true;
    };

    CAssetLoader();
    ~CAssetLoader() override;
    // One loader serves the whole game; its pools hand out addresses.
    CAssetLoader(const CAssetLoader&) = delete;

    static CAssetLoader* Singleton() { return s_instance; }

    // Queues one request: a priority request is served next, any other after those already waiting.
    // The answer always comes through the callback on a later frame, even for a cached bundle.
    void LoadAsset(std::string_view assetPath, AssetLoadedCallback callback, std::any cbParam, bool priority, bool pathSpecified,
                   bool loadBundleContents);
    // Gives back one reference; the last one releases the handle and its cache entry.
    void Unload(CLoadedAsset* asset);
    // Closes the bundle of every handle in use, with everything loaded from it.
    void Restart();
    void RemoveFromCache(std::string_view assetName);

    static std::string GetLoadDirectory() { return "file:///"; }
    // The bundle folder under the persistent data folder.
    static std::string GetBundleDirectory();
    // Where a bundle file sits in the packaged data folder; empty for no file.
    static std::string GetStreamingBundleLoc(std::string_view file);
    // Where a bundle file sits in the persistent data folder; empty for no file.
    static std::string GetPersistentDataPath(std::string_view file);
    // The part of a path after its last "/", with every ".bytes" removed: the cache key.
    static std::string BundleNameOf(std::string_view path);

    // A pooled handle with one reference, filled from the request, holding the bundle.
    CLoadedAsset* CreateLoadedAsset(const CAssetQueueObj& request, QuorvEngine::AssetBundle* bundle, const std::string& bundleName);
    // Loads a bundle's scenes, or indexes its objects and then closes it.
    QuorvEngine::Routine LoadBundleContentsAsync(CLoadedAsset* loadedAsset, std::string bundleName);

    // What the loader holds, for the game's debug screens and the tests.
    int32_t QueuedCount() const { return m_loadQueue.Count(); }
    bool ProcessRunning() const { return m_processRunning; }
    CLoadedAsset* CachedAsset(std::string_view bundleName) const;
    size_t HandlesInUse() const { return m_assetPool.ActiveObjects().size(); }

    bool m_usePersistentBundles = true;
    bool m_useLocalBundles = true;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_quiting = true; }

private:
    void Init();
    QuorvEngine::Routine ProcessQueue();
    CLoadedAsset* NewHandle(const CAssetQueueObj& request);
    void ReadSpecifiedFile(CLoadedAsset& handle, const std::string& path, bool isPbl, bool isEncrypted);
    std::string FindBundleFile(const std::string& path, const std::string& bundleName) const;
    QuorvEngine::Routine FillFromBundle(CLoadedAsset* handle, std::string bundleName, bool loadContents);
    void Complete(CAssetQueueObj* request, CLoadedAsset* loaded);

    static inline CAssetLoader* s_instance = nullptr;

    CObjectPool<CLoadedAsset> m_assetPool;
    CObjectPool<CAssetQueueObj> m_queueRequests;
    StackQueue<CAssetQueueObj*> m_loadQueue;
    bool m_processRunning = false;
    std::unordered_map<std::string, CLoadedAsset*> m_assetDict;
    bool m_quiting = false;
    // What the data objects see of this loader, installed while it is the instance.
    std::unique_ptr<DataAssetLoader> m_dataLoader;
};
