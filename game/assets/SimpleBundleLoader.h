#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/util/CObjectPoolLinked.h"

namespace QuorvEngine {
class AssetBundle;
}

// Opens asset bundles by file name, one at a time, for callers that want the bundle itself (outfits,
// the menu level, key art, screens that load their pictures on demand). A name is looked for under its
// hashed file name first and its plain name second, in the packaged bundle folder before the persistent
// one; LoadDLCBundle falls back to a mounted content package. Every request is answered through its
// callback, with no bundle when nothing could be opened; the caller owns the bundle and closes it.
//
// The game master creates the one loader on its own entity at start-up. Main thread only.
class SimpleBundleLoader : public QuorvEngine::Component
{
    QUORV_TYPE(SimpleBundleLoader, QuorvEngine::Component)

public:
    // A bit set.
    enum class OperationState : uint32_t
    {
        kWaiting = 1,
        kRunning = 2,
        kQuiting = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(OperationState)

    // The bundle is none when loading failed; the answer is ignored.
    using BundleLoadedCallback = std::function<bool(QuorvEngine::AssetBundle* bundle, const std::any& cbParam)>;

    struct LoadRequest
    {
        std::string m_bundleLoc;
        BundleLoadedCallback m_callback;
        std::any m_cbParam;
        bool m_isFullPath = false;

        void Clear();
    };

    static constexpr int32_t c_numLoadRequests = 8;
    static constexpr std::string_view BUNDLE_DIR = "Bundles/";

    SimpleBundleLoader() = default;
    // One loader serves the whole game; its request nodes point back at its pool.
    SimpleBundleLoader(const SimpleBundleLoader&) = delete;

    // Adds the loader to the parent entity and makes it the instance; refuses a second loader and a
    // missing parent.
    static void Create(QuorvEngine::Entity* parent);
    static SimpleBundleLoader* Instance() { return s_instance; }

    void Init();

    // Queues a bundle by name (looked for in the bundle folders) or by full path.
    static void LoadBundle(std::string_view path, BundleLoadedCallback callback, std::any cbParam, bool isFullPath = false);
    // The entry point for callers: a local bundle, else the file inside the mounted package that holds
    // the name, else the callback is called with no bundle before this returns.
    static void LoadDLCBundle(std::string_view path, BundleLoadedCallback callback, std::any cbParam);
    // Drops the first waiting request for the path (ignoring case); the one in service always runs.
    static void StopBundleLoad(std::string_view path);

    // Whether the bundle file exists where a load would look; with checkDLC also inside the mounted
    // package that holds the name.
    static bool FileExists(std::string_view file, bool isFullyPathed = false, bool checkDLC = false);
    // The file a request opens: the hashed name when that file exists, else the plain one.
    static std::string BuildPath(std::string_view file, bool isFullPath);
    // The packaged bundle folder's file when it exists, else the persistent bundle folder's.
    static std::string BuildBundlePath(std::string_view file);

    // True when any bit of the given state is set.
    bool HasState(OperationState state) const;

protected:
    void OnDestroy() override;

private:
    using RequestNode = CObjectPoolLinked<LoadRequest>::Node;

    void QueueRequest(std::string_view path, BundleLoadedCallback callback, std::any cbParam, bool isFullPath);
    QuorvEngine::Routine ProcessQueue();
    RequestNode* OldestRequest();
    void ReturnRequest(RequestNode* node);

    static inline SimpleBundleLoader* s_instance = nullptr;

    CObjectPoolLinked<LoadRequest> m_loadRequests;
    OperationState m_opState = OperationState::kWaiting;
};

inline SimpleBundleLoader::OperationState operator|(SimpleBundleLoader::OperationState a, SimpleBundleLoader::OperationState b)
{
    return static_cast<SimpleBundleLoader::OperationState>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline SimpleBundleLoader::OperationState operator&(SimpleBundleLoader::OperationState a, SimpleBundleLoader::OperationState b)
{
    return static_cast<SimpleBundleLoader::OperationState>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline SimpleBundleLoader::OperationState operator~(SimpleBundleLoader::OperationState a)
{
    return static_cast<SimpleBundleLoader::OperationState>(~static_cast<uint32_t>(a));
}
