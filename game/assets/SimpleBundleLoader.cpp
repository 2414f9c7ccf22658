#include "game/assets/SimpleBundleLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/StringHash.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/content/DLCManagerBase.h"
#include "game/content/MobileContentManager.h"
#include "game/master/GameMaster.h"

using namespace QuorvEngine;
using CommonTools::Output;

QUORV_REGISTER_ENUM(SimpleBundleLoader::OperationState, "SimpleBundleLoader+OperationState")
{
    type.Flags()
        .Add("kWaiting", SimpleBundleLoader::OperationState::kWaiting)
        .Add("kRunning", SimpleBundleLoader::OperationState::kRunning)
        .Add("kQuiting", SimpleBundleLoader::OperationState::kQuiting);
}

QUORV_REGISTER_TYPE(SimpleBundleLoader, "SimpleBundleLoader", Component) {}

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// Where the file name starts: after the last separator of either kind.
size_t FileNameStart(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// The hashed file name of a bundle: the base name replaced by "__" and the hash of its lower-cased
// form, folder and extension kept. Bundle base names are lower case on disk, and the same holds for
// the hash digits: the content build writes "__1a2b3c4d.bytes", never "__1A2B3C4D.bytes", so a hashed
// bundle is found on a case-sensitive file system whether or not its name ends in ".bytes".
std::string HashedBundleName(std::string_view file)
{
    std::string hashed = CommonTools::Utils::StringHash::TagFilenamePath(file, "__");
    for (size_t at = FileNameStart(hashed); at < hashed.size() && hashed[at] != '.'; ++at)
        hashed[at] = LowerAscii(hashed[at]);
    return hashed;
}

DLCManagerBase* ContentPackages()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_dlcManager.get() : nullptr;
}

}  // namespace

void SimpleBundleLoader::LoadRequest::Clear()
{
    m_bundleLoc.clear();
    m_callback = nullptr;
    m_cbParam.reset();
    m_isFullPath = false;
}

void SimpleBundleLoader::Create(Entity* parent)
{
    CallRecorder::Record("SimpleBundleLoader.Create");
    if (s_instance != nullptr)
    {
        Output::ErrorMsg("Can't have more than one SimpleBundleLoader Singleton.  The orignal lives on " + s_instance->entity()->name());
        return;
    }
    if (parent == nullptr)
    {
        Output::ErrorMsg("Can't parent the SimpleBundleLoader!");
        return;
    }
    s_instance = parent->AddComponent<SimpleBundleLoader>();
    if (s_instance != nullptr)
        s_instance->Init();
}

void SimpleBundleLoader::Init()
{
    // The level switch initialises the loader again while requests may be waiting (the character
    // bundle asked for just before it): those are kept, and so is the routine serving them.
    if (m_loadRequests.ActiveObjects().empty())
        m_loadRequests.Init(c_numLoadRequests);
    if (!HasState(OperationState::kRunning))
        m_opState = OperationState::kWaiting;
}

void SimpleBundleLoader::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

bool SimpleBundleLoader::HasState(OperationState state) const { return (m_opState & state) != OperationState{}; }

std::string SimpleBundleLoader::BuildBundlePath(std::string_view file)
{
    std::string name(file);
    if (Lower(name).find(".bytes") != std::string::npos)
    {
        const size_t start = FileNameStart(name);
        const size_t dot = name.rfind('.');
        const size_t end = (dot == std::string::npos || dot < start) ? name.size() : dot;
        for (size_t at = start; at < end; ++at)
            name[at] = LowerAscii(name[at]);
    }
    if (name.empty())
        return std::string();
    const std::string packaged = FileUtils::PathCombine(FileUtils::PathCombine(Application::streamingAssetsPath(), BUNDLE_DIR), name);
    if (FileUtils::FileExists(packaged))
        return packaged;
    return FileSystem::Combine(FileSystem::Combine(Application::persistentDataPath(), BUNDLE_DIR), name);
}

std::string SimpleBundleLoader::BuildPath(std::string_view file, bool isFullPath)
{
    const std::string hashed = HashedBundleName(file);
    // A bare name has no folder for its hashed form, which comes out rooted ("/__1a2b3c4d.bytes"); that
    // names a file at the root of the file system, not a bundle, so it is not looked at.
    const bool rootedByHashing = !hashed.empty() && hashed.front() == '/' && (file.empty() || file.front() != '/');
    if (!rootedByHashing)
    {
        const std::string candidate = isFullPath ? hashed : BuildBundlePath(hashed);
        if (FileUtils::FileExists(candidate))
            return candidate;
    }
    return isFullPath ? std::string(file) : BuildBundlePath(file);
}

bool SimpleBundleLoader::FileExists(std::string_view file, bool isFullyPathed, bool checkDLC)
{
    if (FileUtils::FileExists(BuildPath(file, isFullyPathed)))
        return true;
    if (!checkDLC)
        return false;
    DLCManagerBase* packages = ContentPackages();
    if (packages == nullptr)
        return false;
    // Packages register bundles by name, so the name is what is asked for, and the file is looked for
    // in the mounted package the way a load from it would look.
    const std::string mountLocation = packages->MountPackageFromName(file);
    if (mountLocation.empty())
        return false;
    return FileUtils::FileExists(BuildPath(mountLocation + "//" + std::string(file), true));
}

void SimpleBundleLoader::LoadDLCBundle(std::string_view path, BundleLoadedCallback callback, std::any cbParam)
{
    if (FileExists(path, false, false))
    {
        LoadBundle(path, std::move(callback), std::move(cbParam), false);
        return;
    }
    if (DLCManagerBase* packages = ContentPackages())
    {
        const std::string mountLocation = packages->MountPackageFromName(path);
        if (!mountLocation.empty())
        {
            LoadBundle(mountLocation + "//" + std::string(path), std::move(callback), std::move(cbParam), true);
            return;
        }
    }
    // Found nowhere: the answer comes at once, inside this call.
    if (callback)
        callback(nullptr, cbParam);
}

void SimpleBundleLoader::LoadBundle(std::string_view path, BundleLoadedCallback callback, std::any cbParam, bool isFullPath)
{
    if (s_instance == nullptr)
    {
        Output::ErrorMsg("SimpleBundleLoader.LoadBundle - no bundle loader exists to load " + std::string(path));
        if (callback)
            callback(nullptr, cbParam);
        return;
    }
    s_instance->QueueRequest(path, std::move(callback), std::move(cbParam), isFullPath);
}

void SimpleBundleLoader::QueueRequest(std::string_view path, BundleLoadedCallback callback, std::any cbParam, bool isFullPath)
{
    if (HasState(OperationState::kQuiting))
        return;
    RequestNode* node = m_loadRequests.ReserveObject();
    if (node == nullptr)
    {
        Output::ErrorMsg("Out of request objects in SimpleBundleLoader.LoadBundle");
        return;
    }
    node->Value.m_bundleLoc = std::string(path);
    node->Value.m_callback = std::move(callback);
    node->Value.m_cbParam = std::move(cbParam);
    node->Value.m_isFullPath = isFullPath;
    if (!HasState(OperationState::kRunning))
    {
        m_opState = OperationState::kRunning;
        StartCoroutine(ProcessQueue());
    }
}

void SimpleBundleLoader::StopBundleLoad(std::string_view path)
{
    if (s_instance == nullptr || !s_instance->HasState(OperationState::kRunning))
        return;
    const auto& active = s_instance->m_loadRequests.ActiveObjects();
    if (active.empty())
        return;
    // The first request is the one in service; only those waiting behind it may go.
    for (auto it = std::next(active.begin()); it != active.end(); ++it)
    {
        if (EqualsIgnoreCase(it->Value.m_bundleLoc, path))
        {
            s_instance->ReturnRequest(const_cast<RequestNode*>(&*it));
            return;
        }
    }
}

SimpleBundleLoader::RequestNode* SimpleBundleLoader::OldestRequest()
{
    const auto& active = m_loadRequests.ActiveObjects();
    // The pool lists its reserved nodes read-only, but they are ours to fill and return.
    return active.empty() ? nullptr : const_cast<RequestNode*>(&active.front());
}

void SimpleBundleLoader::ReturnRequest(RequestNode* node)
{
    node->Value.Clear();
    m_loadRequests.FreeObject(node);
}

Routine SimpleBundleLoader::ProcessQueue()
{
    while (RequestNode* node = OldestRequest())
    {
        const std::string path = BuildPath(node->Value.m_bundleLoc, node->Value.m_isFullPath);
        AssetBundle* bundle = nullptr;
        if (path.empty())
        {
            Output::ErrorMsg("Invalid bundle load request: " + path);
        }
        else
        {
            Output::Msg("SimpleBundleLoader::ProcessQueue() - Loading Bundle: " + path);
            std::shared_ptr<AssetBundleCreateRequest> open = AssetBundle::LoadFromFileAsync(path);
            while (!open->isDone())
                co_await NextFrame{};
            bundle = open->assetBundle();
            if (bundle == nullptr)
            {
                Output::ErrorMsg("ERROR Failed to load bundle: " + path);
                // A downloaded copy that does not load must not keep counting as installed.
                MobileContentManager::Instance().ForgetDamagedFile(path);
            }
            else
                Output::Msg("SUCCESS loaded bundle: " + path);
        }
        // Taken out first: the callback may queue or stop other requests while it runs.
        BundleLoadedCallback callback = std::move(node->Value.m_callback);
        std::any cbParam = std::move(node->Value.m_cbParam);
        // An invalid request is answered too, with no bundle, so that no caller waits for ever.
        if (callback)
            callback(bundle, cbParam);
        else
            Output::ErrorMsg("ERROR No callback specified for bundle: " + path);
        ReturnRequest(node);
        if (!path.empty())
            co_await NextFrame{};
    }
    m_opState = OperationState::kWaiting;
}
