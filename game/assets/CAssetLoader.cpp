/*
 * Loads assets through a queue that one coroutine serves a request at a time, then hands the
 * result to the request's callback. LoadAsset normalises the path and queues it; ProcessQueue
 * takes the content from the cache, a named file, a bundle on disk, a bundle held in resources or
 * a plain resource, and Complete delivers it. Handles and requests come from pools fixed in Init,
 * and handles are reference counted: a caller gives its handle back through Unload, and the last
 * release returns it to the pool. Handles loaded by name are cached under the bare file name,
 * while those read from a specified path are not.
 */
#include "game/assets/CAssetLoader.h"

#include <algorithm>
#include <exception>
#include <span>

#include <fmt/format.h>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/Encrypto.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLSchema.h"
#include "game/assets/CAssetManager.h"
#include "game/assets/DataAssetLoader.h"
#include "game/content/MobileContentManager.h"

using namespace QuorvEngine;
using CommonTools::Output;

QUORV_REGISTER_TYPE(CAssetLoader, "CAssetLoader", Component) {}

namespace {

bool EndsWith(std::string_view text, std::string_view ending)
{
    // The length test must come first: the sizes are unsigned, so subtracting a longer ending
    // would wrap to a huge offset.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The entity a bundle's main object or a resource template gives, or none for any other object.
Entity* InstantiateTemplate(Object* object)
{
    auto* prefab = dynamic_cast<Entity*>(object);
    return prefab != nullptr && prefab->isTemplate() ? Instantiate(prefab) : nullptr;
}

}  // namespace

// Mostly matters for the callback and its parameter: a request waiting in the pool would otherwise
// keep alive whatever they captured. LoadAsset sets all five fields again when it reuses the
// request.
void CAssetLoader::CAssetQueueObj::Clear()
{
    m_assetPathStr.clear();
    m_callback = nullptr;
    m_cbParam.reset();
    m_pathSpecified = false;
    m_loadBundleContents = true;
}

CAssetLoader::CAssetLoader() = default;
// Defined in this file, where DataAssetLoader is a complete type, because destroying m_dataLoader
// needs it.
CAssetLoader::~CAssetLoader() = default;

void CAssetLoader::Awake()
{
    // The first loader to wake keeps the role. A later one switches itself off and skips Init, so
    // it has no pools and installs no data loader.
    if (s_instance != nullptr)
    {
        Output::ErrorMsg("Can't have more than one CAssetLoader Singleton.  They exist on both " + s_instance->entity()->name() +
                         " and " + entity()->name());
        SetEnabled(false);
        return;
    }
    s_instance = this;
    Init();
}

void CAssetLoader::OnDestroy()
{
    // A rejected duplicate must not clear the instance pointer or uninstall the loader that
    // belongs to the real one.
    if (s_instance != this)
        return;
    if (m_dataLoader)
        m_dataLoader->Uninstall();
    s_instance = nullptr;
}

void CAssetLoader::Init()
{
    m_assetDict.clear();
    m_assetPool.Init(c_numAssetHandles);
    m_queueRequests.Init(c_numQueueRequests);
    ProtoBufLike::PBLSchema::LoadGlobalSchema(ProtoBufLike::PBLSchema::GlobalSchemaPath());
    m_usePersistentBundles = true;
    m_useLocalBundles = true;
    // Created once and kept, so running Init again installs the same object.
    if (!m_dataLoader)
        m_dataLoader = std::make_unique<DataAssetLoader>();
    m_dataLoader->Install();
}

// --------------------------------------------------------------------------------------- locations

std::string CAssetLoader::BundleNameOf(std::string_view path)
{
    // Gives the cache key: the part after the last "/" with each occurrence of BUNDLE_POSTFIX cut
    // out. "maps/level1" followed by the postfix becomes "level1", and so does plain "level1", so
    // both find the same entry. Backslashes are not treated as separators here.
    const size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (size_t at = name.find(BUNDLE_POSTFIX); at != std::string::npos; at = name.find(BUNDLE_POSTFIX, at))
        name.erase(at, BUNDLE_POSTFIX.size());
    return name;
}

std::string CAssetLoader::GetBundleDirectory()
{
    // The persistent folder is absolute; it keeps its leading "/" so that the folder is never taken
    // relative to the working directory.
    return Application::persistentDataPath() + "/" + std::string(BUNDLE_DIR);
}

// Nothing is put between BUNDLE_DIR and the file name, so the constant has to bring its own
// separator. An empty name gives an empty path, which FindBundleFile skips.
std::string CAssetLoader::GetStreamingBundleLoc(std::string_view file)
{
    if (file.empty())
        return {};
    return fmt::format("{0}/{1}{2}", Application::streamingAssetsPath(), BUNDLE_DIR, file);
}

std::string CAssetLoader::GetPersistentDataPath(std::string_view file)
{
    if (file.empty())
        return {};
    return fmt::format("{0}/{1}{2}", Application::persistentDataPath(), BUNDLE_DIR, file);
}

// Expects the bare name as BundleNameOf gives it, not a path. No reference is added, so the result
// is borrowed and may go back to the pool when its holders release it.
CLoadedAsset* CAssetLoader::CachedAsset(std::string_view bundleName) const
{
    auto found = m_assetDict.find(std::string(bundleName));
    return found != m_assetDict.end() ? found->second : nullptr;
}

// ------------------------------------------------------------------------------------------ queueing

void CAssetLoader::LoadAsset(std::string_view assetPath, AssetLoadedCallback callback, std::any cbParam, bool priority,
                             bool pathSpecified, bool loadBundleContents)
{
    // Once quitting, the request is dropped silently: its callback does not run.
    if (m_quiting)
        return;
    std::string path(assetPath);
    if (EndsWith(path, ".txt"))
    {
        // A project exported as text is served from its PBL twin when the build made one.
        const std::string pbl = path.substr(0, path.size() - 4) + std::string(PROTOBUF_POSTFIX);
        const std::string pblBytes = pbl + std::string(BUNDLE_POSTFIX);
        if (FileSystem::FileExists(pbl))
            path = pbl;
        else if (FileSystem::FileExists(pblBytes))
            path = pblBytes;
        else
            Output::ErrorMsg("Could not find pbl version of file " + std::string(assetPath));
    }
    CAssetQueueObj* request = m_queueRequests.ReserveObject();
    // BundleNameOf splits on "/" alone. Without this, "maps\level1" would be cached under the
    // whole string instead of "level1".
    std::replace(path.begin(), path.end(), '\\', '/');
    request->m_assetPathStr = std::move(path);
    request->m_callback = std::move(callback);
    request->m_cbParam = std::move(cbParam);
    request->m_pathSpecified = pathSpecified;
    request->m_loadBundleContents = loadBundleContents;
    if (priority)
        m_loadQueue.Push(request);
    else
        m_loadQueue.Enqueue(request);
    if (!m_processRunning)
    {
        // Set before the start: if the routine ran to its end inside StartCoroutine, it would
        // clear the flag, and setting it afterwards would leave it stuck and the queue unserved.
        m_processRunning = true;
        if (!StartCoroutine(ProcessQueue()))
            m_processRunning = false;
    }
}

// ----------------------------------------------------------------------------------------- serving

Routine CAssetLoader::ProcessQueue()
{
    // However the routine ends (its queue served, its host stopped, an error escaping), the next
    // request must be able to start it again.
    struct RunningFlag
    {
        bool* running;
        ~RunningFlag() { *running = false; }
    } runningFlag{&m_processRunning};

    // One request is finished before the next is taken, so two loads of the same name cannot
    // overlap: the second finds the first one's cache entry. Requests added while a load is
    // waiting are picked up by this same loop.
    while (m_loadQueue.Count() > 0)
    {
        CAssetQueueObj* request = m_loadQueue.Pop();
        const std::string path = request->m_assetPathStr;
        // A copy rather than a reference, as the request is cleared and returned to its pool at
        // the end of the pass.
        const std::string bundleName = BundleNameOf(path);
        const bool isPbl = EndsWith(path, PROTOBUF_POSTFIX_BYTES) || EndsWith(path, PROTOBUF_POSTFIX);
        const bool isEncrypted = EndsWith(path, ENCRYPTED_TEXT_POSTFIX);
        // Stays null if a specified file does not exist; the callback is still called, with null,
        // so callers must test for it.
        CLoadedAsset* loaded = nullptr;

        // The lookup uses the bare name even for a specified path, so a cached handle with the
        // same file name answers such a request.
        auto cached = m_assetDict.find(bundleName);
        // Reading a PBL project consumes the handle's contents, so those are never shared.
        if (cached != m_assetDict.end() && !isPbl)
        {
            loaded = cached->second;
            // Each delivery carries its own reference. Two callers served from one entry must both
            // call Unload before the handle is freed.
            loaded->Ref();
        }
        else if (request->m_pathSpecified)
        {
            if (!FileUtils::FileExists(path))
            {
                Output::ErrorMsg("Couldn't find specified file: " + path);
            }
            else
            {
                Output::Msg("Loading Specified: " + path);
                co_await NextFrame{};
                // Files without the bundle postfix, and PBL or encrypted files with or without it,
                // are read as raw data. What remains is opened as an asset bundle.
                if (path.find(BUNDLE_POSTFIX) == std::string::npos || isPbl || isEncrypted)
                {
                    loaded = NewHandle(*request);
                    ReadSpecifiedFile(*loaded, path, isPbl, isEncrypted);
                }
                else
                {
                    std::shared_ptr<AssetBundleCreateRequest> open = AssetBundle::LoadFromFileAsync(path);
                    co_await open;
                    if (open->assetBundle() == nullptr)
                        Output::ErrorMsg("Bad bundle load: " + path);
                    // A bundle that failed to open still gives a handle, just without a bundle.
                    // LoadBundleContentsAsync returns at once for it, and the callback receives an
                    // empty handle rather than null.
                    loaded = CreateLoadedAsset(*request, open->assetBundle(), bundleName);
                    if (request->m_loadBundleContents)
                        co_await LoadBundleContentsAsync(loaded, bundleName);
                }
            }
        }
        else
        {
            co_await NextFrame{};
            if (m_usePersistentBundles)
                co_await NextFrame{};
            const std::string candidate = FindBundleFile(path, bundleName);
            TextAsset* localBundle = nullptr;
            TextAsset* publishBundle = nullptr;
            // The bundles held in resources are a fallback, looked up when there is no usable file
            // on disk. The local one is preferred, and the published one is tried when it is
            // missing.
            if (candidate.empty() || !m_usePersistentBundles)
            {
                if (m_useLocalBundles)
                    localBundle = Resources::Load<TextAsset>(std::string(BUNDLE_DIR) + bundleName);
                if (localBundle == nullptr && m_useLocalBundles)
                    publishBundle = Resources::Load<TextAsset>(std::string(BUNDLE2_DIR) + bundleName);
            }

            if (!candidate.empty() && m_usePersistentBundles)
            {
                Output::Msg("Loading Downloaded bundle " + bundleName + " from " + candidate);
                std::shared_ptr<AssetBundleCreateRequest> open = AssetBundle::LoadFromFileAsync(candidate);
                co_await open;
                loaded = CreateLoadedAsset(*request, open->assetBundle(), bundleName);
                // Records which file the handle came from; the handle keeps it even when the
                // bundle turns out not to load.
                loaded->m_downloadedFile = candidate;
                if (!loaded->m_assetBundle)
                {
                    Output::ErrorMsg("CAssetLoader invalid bundle: " + bundleName);
                    // A downloaded copy that does not load must not keep counting as installed.
                    MobileContentManager::Instance().ForgetDamagedFile(candidate);
                }
                else
                    co_await FillFromBundle(loaded, bundleName, request->m_loadBundleContents);
            }
            else if (localBundle != nullptr || publishBundle != nullptr)
            {
                if (localBundle != nullptr)
                    DebugConsole::Log("Loading Local bundle " + bundleName);
                TextAsset* source = localBundle != nullptr ? localBundle : publishBundle;
                std::shared_ptr<AssetBundleCreateRequest> open = AssetBundle::LoadFromMemoryAsync(source->bytes());
                co_await open;
                loaded = CreateLoadedAsset(*request, open->assetBundle(), bundleName);
                if (loaded->m_assetBundle)
                    co_await FillFromBundle(loaded, bundleName, request->m_loadBundleContents);
            }
            else
            {
                DebugConsole::Log("Loading Asset " + bundleName);
                loaded = NewHandle(*request);
                // Uses the full path, unlike the bundle lookups above, which go by the bare name.
                // A missing resource still gives a handle with its asset unset, and that handle is
                // cached like the others.
                Object* asset = Resources::Load(path);
                if (asset != nullptr)
                    loaded->m_asset = QuorvEngine::Ref<Object>(asset);
                if (asset == nullptr)
                    DebugConsole::LogError("###################################" + path + " is missing and was not loaded!!!");
                else
                    loaded->m_instantiated = InstantiateTemplate(asset);
            }
            // One handle per name: a second handle made for a name already cached (two PBL requests
            // by name) is delivered but not cached, and the first keeps the entry.
            m_assetDict.emplace(bundleName, loaded);
        }

        Complete(request, loaded);
        // Waits a frame between requests, so a long queue of cached hits is spread over frames
        // instead of being served in one.
        co_await NextFrame{};
    }
}

void CAssetLoader::Complete(CAssetQueueObj* request, CLoadedAsset* loaded)
{
    // The default applies when there is no callback or when it throws. A callback that wants to go
    // on using the bundle has to return false.
    bool closeBundle = true;
    if (request->m_callback)
    {
        // A failing callback is its caller's fault: it is reported and the queue is served on.
        try
        {
            closeBundle = request->m_callback(loaded, request->m_cbParam);
        }
        catch (const std::exception& failure)
        {
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - the callback for " + request->m_assetPathStr +
                             " failed: " + failure.what());
        }
        catch (...)
        {
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - the callback for " + request->m_assetPathStr + " failed");
        }
    }
    // Matches only when the parameter holds exactly this pointer type. The params go back to the
    // manager after the callback, even one that threw, and before Clear, which would drop the
    // pointer.
    if (auto* const* params = std::any_cast<CAssetManager::ProjectCallbackParams*>(&request->m_cbParam))
        if (CAssetManager* manager = CAssetManager::Instance())
            manager->ReturnProjectParams(*params);
    request->Clear();
    m_queueRequests.FreeObject(request);
    // The callback may have given the handle back already; a released handle holds no bundle.
    if (closeBundle && loaded != nullptr)
        if (AssetBundle* bundle = loaded->m_assetBundle.get())
        {
            // Unload(false) closes the bundle but leaves objects already loaded from it in use.
            // The reference is cleared so that later code does not unload it again.
            bundle->Unload(false);
            loaded->m_assetBundle = nullptr;
        }
}

// Returns a handle with a count of exactly one, which belongs to the request being served.
CLoadedAsset* CAssetLoader::NewHandle(const CAssetQueueObj& request)
{
    CLoadedAsset* handle = m_assetPool.ReserveObject();
    // A handle comes back from the pool as it was left; its count may have gone below zero.
    handle->m_refCount = 0;
    // Raises the count from 0 to 1 before the handle is filled, so Unload will accept it later.
    handle->Ref();
    handle->CreateFrom(request.m_assetPathStr, request.m_pathSpecified);
    return handle;
}

CLoadedAsset* CAssetLoader::CreateLoadedAsset(const CAssetQueueObj& request, AssetBundle* bundle, const std::string& bundleName)
{
    CLoadedAsset* handle = NewHandle(request);
    handle->m_assetBundle = bundle;
    handle->m_bundleName = bundleName;
    return handle;
}

// The type stored in m_asset follows the kind of file: raw bytes for PBL, text for the others. If
// reading fails, m_asset is not assigned here and the handle is still delivered, so callers must
// check the contents as well as the pointer.
void CAssetLoader::ReadSpecifiedFile(CLoadedAsset& handle, const std::string& path, bool isPbl, bool isEncrypted)
{
    if (isPbl)
    {
        std::vector<uint8_t> bytes;
        if (FileUtils::ReadByteFile(path, bytes))
            handle.m_asset = std::move(bytes);
        else
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - Unable to read binary file: " + path);
    }
    else if (isEncrypted)
    {
        std::vector<uint8_t> bytes;
        // The bytes are transformed in place, and only after a successful read; the text is then
        // taken from the same buffer.
        if (FileUtils::ReadByteFile(path, bytes) && Encrypto::EncryptoIt(std::span<uint8_t>(bytes)))
            handle.m_asset = Encrypto::ReadString(bytes);
        else
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - Unable to read encryptoed binary file: " + path);
    }
    else
    {
        std::string text;
        if (FileUtils::ReadTextFile(path, text))
            handle.m_asset = std::move(text);
        else
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - Unable to read text file: " + path);
    }
}

std::string CAssetLoader::FindBundleFile(const std::string& path, const std::string& bundleName) const
{
    // The order decides which copy wins. For the path "maps/level1" with the name "level1", the
    // persistent folder is tried with "level1", then with "maps/level1", then the streaming
    // folder, so a downloaded copy overrides the shipped one.
    const std::string candidates[] = {
        GetBundleDirectory() + bundleName,
        GetBundleDirectory() + path,
        GetStreamingBundleLoc(path),
        GetPersistentDataPath(path),
    };
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && FileUtils::FileExists(candidate))
            return candidate;
    return {};
}

// The name is taken by value because a coroutine outlives the call expression: its frame needs its
// own string across the waits.
Routine CAssetLoader::FillFromBundle(CLoadedAsset* handle, std::string bundleName, bool loadContents)
{
    AssetBundle* bundle = handle->m_assetBundle.get();
    if (bundle == nullptr)
        co_return;
    // A template as main asset ends the work: it is instantiated and the rest of the bundle is not
    // indexed, even when contents were asked for.
    if (Entity* instance = InstantiateTemplate(bundle->mainAsset()))
        handle->m_instantiated = instance;
    else if (loadContents)
        co_await LoadBundleContentsAsync(handle, std::move(bundleName));
}

Routine CAssetLoader::LoadBundleContentsAsync(CLoadedAsset* loadedAsset, std::string bundleName)
{
    Debug::Log("LoadBundleContentsAsync " + bundleName);
    if (loadedAsset == nullptr || !loadedAsset->m_assetBundle)
        co_return;
    const std::vector<std::string> scenePaths = loadedAsset->m_assetBundle->GetAllScenePaths();
    // A bundle with scenes is treated as scenes alone: its other assets are not indexed, and the
    // bundle stays attached to the handle for Complete to deal with.
    if (!scenePaths.empty())
    {
        // Location scenes: each comes in with its single root switched off, for the level to place.
        for (const std::string& scenePath : scenePaths)
        {
            // The scene's file name without its ending (scenes end ".scene.json").
            const std::string sceneName = ClassifyAssetFile(scenePath).name;
            // Additive, so the scenes already open stay loaded.
            co_await SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::kAdditive);
            Scene* scene = SceneManager::GetSceneByName(sceneName);
            // A scene that cannot be found after loading is skipped, and the remaining ones still
            // load.
            if (scene == nullptr)
                continue;
            const std::vector<Entity*>& roots = scene->GetRootGameObjects();
            if (roots.size() == 1)
            {
                roots.front()->SetActive(false);
                continue;
            }
            for (Entity* root : roots)
                Output::Msg("Found: " + root->name());
            Output::ErrorMsg("Error in CAssetLoader.ProcessQueue - a scene loaded from an asset bundle (" + sceneName +
                             ") has more than one root scene entity. Scenes used as locations must contain only a single root "
                             "scene entity.");
        }
        co_return;
    }

    std::shared_ptr<AssetBundleRequest> all = loadedAsset->m_assetBundle->LoadAllAssetsAsync();
    co_await all;
    std::vector<QuorvEngine::Ref<Object>> objects(all->allAssets().begin(), all->allAssets().end());
    co_await loadedAsset->BuildAssetDictionary(std::move(objects));
    // The indexed objects stay loaded without their bundle.
    if (AssetBundle* bundle = loadedAsset->m_assetBundle.get())
    {
        // Because the reference is cleared here, Complete finds no bundle to close, whatever the
        // callback returned.
        bundle->Unload(false);
        loadedAsset->m_assetBundle = nullptr;
    }
}

// ------------------------------------------------------------------------------------------ release

void CAssetLoader::Unload(CLoadedAsset* asset)
{
    if (m_quiting || asset == nullptr)
        return;
    if (asset->RefCount() <= 0)
    {
        // Already released (and maybe back in the pool): a second release would free it twice.
        Output::ErrorMsg("CAssetLoader.Unload: " + asset->m_assetPathStr + " holds no reference to give back");
        return;
    }
    // The key is worked out before the handle gives up its contents, since the path it comes from
    // belongs to the handle.
    const std::string key = BundleNameOf(asset->m_assetPathStr);
    asset->Unload();
    // Other callers still hold the handle, so its contents and its cache entry stay.
    if (asset->RefCount() > 0)
        return;
    // The order matters: contents are dropped and the cache entry removed before the handle
    // returns to the pool. Otherwise a reused handle could still be found under its old name.
    asset->GetRidOfEverything();
    // Only the handle's own entry goes: a full-path handle may share its file name with a cached one.
    if (auto found = m_assetDict.find(key); found != m_assetDict.end() && found->second == asset)
        m_assetDict.erase(found);
    m_assetPool.FreeObject(asset);
}

void CAssetLoader::Restart()
{
    // Closes the bundles of the handles in use with Unload(true), unlike the Unload(false) used
    // elsewhere, which spares loaded objects. The handles themselves stay active and keep their
    // counts, so their holders still have to release them.
    for (const std::unique_ptr<CLoadedAsset>& handle : m_assetPool.ActiveObjects())
    {
        if (AssetBundle* bundle = handle->m_assetBundle.get())
            bundle->Unload(true);
        handle->m_assetBundle = nullptr;
    }
}

// Takes the bare bundle name, not a path. The handle is neither released nor unloaded: its holders
// keep it, and the next request for the name loads a new one. Unload compares handles before
// erasing, so releasing the old one later does not remove the new entry.
void CAssetLoader::RemoveFromCache(std::string_view assetName)
{
    m_assetDict.erase(std::string(assetName));
}
