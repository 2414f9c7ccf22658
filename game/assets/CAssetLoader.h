#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/util/StackQueue.h"
#include "game/assets/CLoadedAsset.h"

// The one place through which assets are brought into memory by path. Callers queue a request with a
// completion callback; one routine on this component serves the queue, one request at a time, and
// always answers through the callback on a later frame.
//
// For now requests are served from the built-in resources; bundles, story projects, the search of
// the data folders and the shared cache come with the full loader.
class CAssetLoader : public QuorvEngine::Component
{
    QUORV_TYPE(CAssetLoader, QuorvEngine::Component)

public:
    // The handle is none when nothing could be loaded. A true answer lets the loader close the bundle
    // behind the handle at once.
    using AssetLoadedCallback = std::function<bool(CLoadedAsset* loadedAsset, const std::any& cbParam)>;

    CAssetLoader() = default;
    // One loader serves the whole game; it is never copied.
    CAssetLoader(const CAssetLoader&) = delete;

    static CAssetLoader* Singleton() { return s_instance; }

    // Queues one request: a priority request is served next, any other after those already waiting.
    void LoadAsset(std::string_view assetPath, AssetLoadedCallback callback, std::any cbParam, bool priority, bool pathSpecified,
                   bool loadBundleContents);

    // The part of a path after its last "/", with every ".bytes" removed.
    static std::string BundleNameOf(std::string_view path);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { m_quiting = true; }

private:
    struct CAssetQueueObj
    {
        std::string m_assetPathStr;
        AssetLoadedCallback m_callback;
        std::any m_cbParam;
        bool m_pathSpecified = false;
        bool m_loadBundleContents = true;
    };

    void Init();
    QuorvEngine::Routine ProcessQueue();
    CLoadedAsset* LoadResource(const CAssetQueueObj& request, const std::string& bundleName);

    static inline CAssetLoader* s_instance = nullptr;

    StackQueue<std::shared_ptr<CAssetQueueObj>> m_loadQueue;
    std::vector<std::unique_ptr<CLoadedAsset>> m_assetPool;
    bool m_processRunning = false;
    bool m_quiting = false;
};
