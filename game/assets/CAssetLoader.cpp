#include "game/assets/CAssetLoader.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/DebugConsole.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CAssetLoader, "CAssetLoader", Component) {}

void CAssetLoader::Awake()
{
    if (s_instance != nullptr)
    {
        CommonTools::Output::ErrorMsg("Can't have more than one CAssetLoader Singleton.  They exist on both " +
                                      s_instance->entity()->name() + " and " + entity()->name());
        SetEnabled(false);
        return;
    }
    s_instance = this;
    Init();
}

void CAssetLoader::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void CAssetLoader::Init() { m_assetPool.clear(); }

std::string CAssetLoader::BundleNameOf(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    static constexpr std::string_view c_bundlePostfix = ".bytes";
    for (size_t at = name.find(c_bundlePostfix); at != std::string::npos; at = name.find(c_bundlePostfix, at))
        name.erase(at, c_bundlePostfix.size());
    return name;
}

void CAssetLoader::LoadAsset(std::string_view assetPath, AssetLoadedCallback callback, std::any cbParam, bool priority,
                             bool pathSpecified, bool loadBundleContents)
{
    if (m_quiting)
        return;
    auto request = std::make_shared<CAssetQueueObj>();
    request->m_assetPathStr = std::string(assetPath);
    std::replace(request->m_assetPathStr.begin(), request->m_assetPathStr.end(), '\\', '/');
    request->m_callback = std::move(callback);
    request->m_cbParam = std::move(cbParam);
    request->m_pathSpecified = pathSpecified;
    request->m_loadBundleContents = loadBundleContents;
    if (priority)
        m_loadQueue.Push(std::move(request));
    else
        m_loadQueue.Enqueue(std::move(request));
    if (!m_processRunning)
    {
        m_processRunning = true;
        StartCoroutine(ProcessQueue());
    }
}

Routine CAssetLoader::ProcessQueue()
{
    while (m_loadQueue.Count() > 0)
    {
        std::shared_ptr<CAssetQueueObj> request = m_loadQueue.Pop();
        std::string bundleName = BundleNameOf(request->m_assetPathStr);
        co_await NextFrame{};
        CLoadedAsset* loaded = LoadResource(*request, bundleName);
        if (request->m_callback)
            request->m_callback(loaded, request->m_cbParam);
        co_await NextFrame{};
    }
    m_processRunning = false;
}

CLoadedAsset* CAssetLoader::LoadResource(const CAssetQueueObj& request, const std::string& bundleName)
{
    DebugConsole::Log("Loading Asset " + bundleName);
    auto handle = std::make_unique<CLoadedAsset>();
    handle->Ref();
    handle->m_assetPathStr = request.m_assetPathStr;
    handle->m_bundleName = bundleName;
    Object* asset = Resources::Load(request.m_assetPathStr);
    handle->m_asset = asset;
    if (asset == nullptr)
        DebugConsole::LogError("###################################" + request.m_assetPathStr + " is missing and was not loaded!!!");
    else if (auto* prefab = dynamic_cast<Entity*>(asset); prefab != nullptr && prefab->isTemplate())
        handle->m_instantiated = Instantiate(prefab);
    m_assetPool.push_back(std::move(handle));
    return m_assetPool.back().get();
}
