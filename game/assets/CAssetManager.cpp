/*
 * Loads, shares and unloads projects by file name. A load first looks in m_loadedProjects; on a
 * miss it parks the request in a pooled record and queues the file with CAssetLoader, whose later
 * callback ends in LoadedProjectBundleCB. There the project is deserialized, registered under its
 * path and post-loaded, and its referenced projects are loaded the same way through LoadReference.
 * The requester is answered at once when there are no references, otherwise when ReferencesLoaded
 * has counted the last one. The map owns the projects, while the project's CLoadedAsset handle
 * counts its loads, so UnloadProjectInternal takes a project down only when no second holder is
 * left.
 */
#include "game/assets/CAssetManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/platform/DebugConsole.h"
#include "foundation/data/DataObjectHooks.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/data/ProjectReferences.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "foundation/util/SingletonManager.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CLoadedAsset.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "timeline/TimelineManager.h"

using CommonTools::Output;
using DataEditor::EditableDataObjectAsset;
using DataEditor::ProjectObject;
using DataEditor::ProjectReference;
using QuorvEngine::Value;

namespace {

// Null for an empty value and for an object of another type, so callbacks fed from here must
// accept null.
ProjectObject* AsProject(const Value& value)
{
    return dynamic_cast<ProjectObject*>(value.AsObject());
}

// The counterpart of AsProject: the pointer goes in as its Reflected base and is cast back down on
// the way out.
Value ProjectValue(ProjectObject* project)
{
    return Value(static_cast<QuorvEngine::Reflected*>(project));
}

// An empty name stays empty instead of turning into some folder path; LoadReference relies on that
// to tell whether a file was given.
std::string AbsolutePath(std::string_view fileName)
{
    return fileName.empty() ? std::string() : DataEditor::DataObjectHooks::MakeAbsoluteFilename(fileName);
}

// The size test comes first because the subtraction is unsigned and would wrap around for a text
// shorter than the ending.
bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Drops the folder and the last extension only: "data/town.pbl.bytes" gives "town.pbl", so a
// double extension needs a second call.
std::string FileNameWithoutExtension(std::string_view path)
{
    return std::filesystem::path(std::string(path)).stem().string();
}

// A standalone level names its referenced projects by node name; other levels by their files.
bool StandaloneLevelLoaded()
{
    GameMaster* master = GameMaster::Instance();
    // No master, no level manager or no loaded level all count as not standalone.
    if (master == nullptr || !master->m_levelManager)
        return false;
    const LoadLevel* level = master->m_levelManager->CurrentLoadedLevel();
    return level != nullptr && level->isStandalone;
}

// The loader callbacks find the manager anew: a manager shut down meanwhile receives nothing.
bool ProjectFileLoaded(CLoadedAsset* asset, const std::any& param)
{
    CAssetManager* manager = CAssetManager::Instance();
    // With no manager left the answer is true, which lets the loader close the bundle nobody will
    // use.
    return manager != nullptr ? manager->LoadedProjectBundleCB(asset, param) : true;
}

bool AwaitedBundleLoaded(CLoadedAsset* asset, const std::any& param)
{
    CAssetManager* manager = CAssetManager::Instance();
    return manager != nullptr ? manager->AssetProjectBundleAssetLoaded(asset, param) : true;
}

}  // namespace

// Also drops the shared holder and the callback, so a record resting in the pool keeps nothing of
// its last request alive.
void CAssetManager::ProjectCallbackParams::Clear()
{
    m_callback = nullptr;
    m_parent.Set(nullptr);
    m_project.reset();
    m_transform = nullptr;
    m_param = Value();
    m_filename.clear();
}

CAssetManager::CAssetManager() = default;
CAssetManager::~CAssetManager() = default;

CAssetManager& CAssetManager::Singleton()
{
    if (!s_instance)
    {
        // The instance is stored before Init runs, so a call to Singleton from inside Init or the
        // registration gets this object and does not build a second one. After Shutdown the next
        // call builds a fresh manager.
        s_instance = std::make_unique<CAssetManager>();
        s_instance->Init();
        SingletonManager::RegisterSingleton(s_instance.get());
    }
    return *s_instance;
}

void CAssetManager::Init()
{
    m_currentHierarchy.clear();
    m_currentProject = nullptr;
    m_loadedProjects.clear();
    // Reserving a record needs this, so it must run before the first load.
    m_projectParamPool.Init(c_numProjectParams);
}

void CAssetManager::Shutdown()
{
    // Last statement: this object goes with it.
    s_instance.reset();
}

std::vector<std::shared_ptr<CAssetManager::LoadedAssetAwaitingProject>>& CAssetManager::WaitingAssets()
{
    // Static to the function and not a member, so the list outlives a manager that is shut down.
    // Each entry is shared between this list and the loader request that will fill it.
    static std::vector<std::shared_ptr<LoadedAssetAwaitingProject>> s_waitingAssets;
    return s_waitingAssets;
}

// ---------------------------------------------------------------------------- current project

void CAssetManager::Push(ProjectObject* project)
{
    m_currentHierarchy.push_back(project);
    m_currentProject = project;
}

// Popping an empty stack is harmless and leaves no current project; otherwise the project below
// becomes current again.
void CAssetManager::Pop()
{
    if (!m_currentHierarchy.empty())
        m_currentHierarchy.pop_back();
    m_currentProject = m_currentHierarchy.empty() ? nullptr : m_currentHierarchy.back();
}

// ------------------------------------------------------------------------------ asset references

void CAssetManager::InitAssetList()
{
    // An engaged list means that collecting is switched on. LoadedProjectBundleCB engages it
    // before reading a project and resets it afterwards.
    if (m_currentList)
        m_currentList->clear();
    else
        m_currentList.emplace();
}

void CAssetManager::ClearAssetList()
{
    // Empties the list but leaves collecting switched on; with no list it does nothing.
    if (m_currentList)
        m_currentList->clear();
}

void CAssetManager::LoadAsset(EditableDataObjectAsset& eda, CLoadedAsset* la)
{
    eda.LoadAsset(la);
    // Outside a project load there is no list and the asset is not recorded. Recorded pointers end
    // up in the project's m_referencedAssets, through which UnloadProjectInternal unloads them.
    if (m_currentList)
        m_currentList->push_back(&eda);
}

// ----------------------------------------------------------------------------------- parameters

CAssetManager::ProjectCallbackParams* CAssetManager::ReserveProjectParams()
{
    ProjectCallbackParams* params = m_projectParamPool.ReserveObject();
    // Cleared here as well as on return, so a reserved record starts empty whatever its last use
    // left in it.
    params->Clear();
    return params;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a record
// whose pool is already gone.
bool CAssetManager::IsReservedParams(const ProjectCallbackParams* params) const
{
    const auto& active = m_projectParamPool.ActiveObjects();
    return params != nullptr && std::any_of(active.begin(), active.end(),
                                            [params](const std::unique_ptr<ProjectCallbackParams>& p) { return p.get() == params; });
}

void CAssetManager::ReturnProjectParams(ProjectCallbackParams* params)
{
    // A record of a manager that was shut down meanwhile, or one already given back, is not ours.
    if (!IsReservedParams(params))
        return;
    // Cleared while still reserved, before the pool may hand the record to another load.
    params->Clear();
    m_projectParamPool.FreeObject(params);
}

// -------------------------------------------------------------------------------------- loading

void CAssetManager::LoadProject(std::string_view filename, ProjectLoadedCallback callback, ProjectHolder po,
                                QuorvEngine::Ref<QuorvEngine::Transform> parentTransform, Value param, bool pathSpecified)
{
    Singleton().LoadProject(filename, std::move(callback), nullptr, std::move(po), std::move(parentTransform), std::move(param),
                            false, pathSpecified);
}

void CAssetManager::LoadProject(std::string_view filename, ProjectLoadedCallback callback, ProjectObject* parentObj,
                                ProjectHolder po, QuorvEngine::Ref<QuorvEngine::Transform> transform, Value param, bool priority,
                                bool pathSpecified)
{
    // The lookup is by exact string. Projects are registered under the path in their handle, so
    // another spelling of the same file misses here and goes to the loader.
    const std::string name(filename);
    if (auto found = m_loadedProjects.find(name); found != m_loadedProjects.end())
    {
        ProjectObject* project = found->second.get();
        if (po)
            po->Set(project);
        // Every load owes an unload; the handle counts them.
        if (project->m_loadedAsset != nullptr)
            project->m_loadedAsset->Ref();
        // This answer comes before LoadProject returns, unlike the one for a file that must be
        // read first. With a parent the callback gets the parent, because ReferencesLoaded counts
        // on the referencing project and not on the reference.
        if (callback)
            callback(parentObj != nullptr ? parentObj : project, param);
        return;
    }

    CAssetLoader* loader = CAssetLoader::Singleton();
    if (loader == nullptr)
    {
        Output::ErrorMsg("CAssetManager.LoadProject: no asset loader to load " + name);
        // Without a loader the callback still runs, with the parent or null, so a referencing
        // project goes on counting.
        if (callback)
            callback(parentObj, param);
        return;
    }
    ProjectCallbackParams* record = ReserveProjectParams();
    record->m_callback = std::move(callback);
    record->m_parent.Set(parentObj);
    record->m_project = std::move(po);
    record->m_transform = std::move(transform);
    record->m_param = std::move(param);
    record->m_filename = name;
    // The any holds exactly a ProjectCallbackParams pointer, and LoadedProjectBundleCB must cast
    // to that same type or it gets null. The record stays reserved while the request waits, which
    // is how the callback recognises it.
    loader->LoadAsset(name, &ProjectFileLoaded, std::any(record), priority, pathSpecified, true);
}

// Answers a failed load. The callback gets the parent, or null if there is none, and never the
// project that failed. For a reference the callback is ReferencesLoaded, so a failure counts as
// reported in. The callable is copied first so that it stays alive if the record changes while it
// runs.
void CAssetManager::CallBackWithout(const ProjectCallbackParams& record)
{
    if (record.m_callback)
    {
        ProjectLoadedCallback callback = record.m_callback;
        callback(record.m_parent.Get(), record.m_param);
    }
}

// Turns a delivered handle into a registered project, or answers for a project that is already
// there. It returns true on every path, so the loader may close the bundle afterwards. A handle
// that no project keeps must be given back here before returning.
bool CAssetManager::LoadedProjectBundleCB(CLoadedAsset* asset, const std::any& param)
{
    auto* const* recordPtr = std::any_cast<ProjectCallbackParams*>(&param);
    // The pointer is checked against the pool before anything is read from it; a record of an
    // earlier manager is turned away.
    if (recordPtr == nullptr || !IsReservedParams(*recordPtr))
    {
        Output::ErrorMsg("Error in CAssetManager.LoadedProjectBundleCB - the parameter is no pending project load");
        return true;
    }
    const ProjectCallbackParams& record = **recordPtr;
    CAssetLoader* loader = CAssetLoader::Singleton();

    if (asset == nullptr)
    {
        // The requester still hears of it, so that it (and a referencing project) does not wait for ever.
        Output::ErrorMsg("Error in CAssetManager.LoadedProjectBundleCB - asset is null: " + record.m_filename);
        CallBackWithout(record);
        return true;
    }

    // Done before the project is read, so that the handle already has the shared bundle while
    // objects are deserialized from it.
    TakeOverWaitingBundle(*asset);

    if (auto found = m_loadedProjects.find(asset->m_assetPathStr); found != m_loadedProjects.end())
    {
        // Two loads of one file were queued before the first completed. The registered project
        // answers, and keeps one handle that counts both loads.
        ProjectObject* project = found->second.get();
        // If the loader delivered the handle the project already holds, the counting needs no
        // change here.
        if (project->m_loadedAsset != asset)
        {
            if (project->m_loadedAsset == nullptr)
                project->m_loadedAsset = asset;
            else
            {
                // The load moves over to the first handle: its count goes from 1 to 2, and the
                // second handle is given back. Two later unloads then balance the two loads.
                project->m_loadedAsset->Ref();
                if (loader != nullptr)
                    loader->Unload(asset);
            }
        }
        if (record.m_project)
            record.m_project->Set(project);
        if (record.m_callback)
        {
            // Copied out so that the callable lives through the call even if the record is cleared
            // by it.
            ProjectLoadedCallback callback = record.m_callback;
            ProjectObject* parent = record.m_parent.Get();
            callback(parent != nullptr ? parent : project, record.m_param);
        }
        return true;
    }

    // While a project is read, this static names the handle it comes from. The former value is
    // kept and put back on the failure path too, so an enclosing load finds its own handle again.
    CLoadedAsset* previousAsset = std::exchange(EditableDataObjectFactory::m_currentLoadedAsset, asset);
    InitAssetList();
    if (!asset->HasContents())
    {
        EditableDataObjectFactory::m_currentLoadedAsset = previousAsset;
        m_currentList.reset();
        QuorvEngine::DebugConsole::LogError("No Asset Loaded for " + asset->m_assetPathStr + " continuing with loading sequence");
        // No project holds the handle, so it goes back at once.
        if (loader != nullptr)
            loader->Unload(asset);
        CallBackWithout(record);
        return true;
    }

    // Assets passed to LoadAsset during this call are collected in m_currentList.
    std::unique_ptr<ProjectObject> project = asset->Deserialize<ProjectObject>();
    EditableDataObjectFactory::m_currentLoadedAsset = previousAsset;
    // Moved out before the reset, which destroys the list.
    std::vector<EditableDataObjectAsset*> assets = std::move(*m_currentList);
    m_currentList.reset();
    if (!project)
    {
        Output::ErrorMsg("Error in CAssetManager.LoadedProjectBundleCB - " + asset->m_assetPathStr +
                         " holds no project; continuing with loading sequence");
        if (loader != nullptr)
            loader->Unload(asset);
        CallBackWithout(record);
        return true;
    }

    ProjectObject* po = project.get();
    ProjectObject* parent = record.m_parent.Get();
    po->m_loadedAsset = asset;
    // Kept on the project because the answer may have to wait for references, and ReferencesLoaded
    // sees only the project and not the record.
    po->m_callback = record.m_callback;
    po->m_referencedAssets = std::move(assets);
    // The project to hand to the callback later: the referencing one if there is one, else this
    // project. It is separate from the record's m_param, which travels along as the callback's
    // second argument.
    po->m_param = ProjectValue(parent != nullptr ? parent : po);
    // From here the map owns the project and po is a plain pointer into it. Registering comes
    // before PostLoad, so code run from there can already find the project by its path.
    m_loadedProjects[asset->m_assetPathStr] = std::move(project);
    DataEditor::EditableDataObjectManager::FixupPointers();
    // The data objects take a parent scene node; a transform is none of those.
    po->PostLoad(nullptr);
    po->LoadSeparates(asset->m_fullyPathed, nullptr);
    if (record.m_project)
        record.m_project->Set(po);

    if (po->m_referencedProjects.empty())
    {
        if (po->m_callback)
        {
            ProjectLoadedCallback callback = po->m_callback;
            callback(AsProject(po->m_param), record.m_param);
        }
        return true;
    }

    // Copied first: a reference already loaded answers at once, and its answer may change the project.
    std::vector<std::pair<std::string, std::string>> references;
    for (const ProjectReference* reference : po->m_referencedProjects)
        references.emplace_back(reference->bundleFile, reference->exportFile);
    // These are copied for the same reason as the names: an answer during the loop may change the
    // record or release the handle.
    const QuorvEngine::Ref<QuorvEngine::Transform> transform = record.m_transform;
    const Value recordParam = record.m_param;
    const bool fullyPathed = asset->m_fullyPathed;
    const DataEditor::Ptr<ProjectObject> alive(po);
    po->m_referencedProjectObjects.clear();
    // Reset before the loop, because references already loaded report in while it runs. With two
    // such references the count goes to 1 and then 2, and the requester is answered inside the
    // second LoadReference.
    po->m_loadedReferenceProjects = 0;
    for (const auto& [bundleFile, exportFile] : references)
    {
        // An answer may have unloaded the referencing project, and then there is nothing left to
        // load for.
        if (!alive)
            break;
        // The holder is shared by the project and the pending load, which sets it once the
        // reference is there. Until then, or after a failure, it holds nothing.
        auto holder = std::make_shared<DataEditor::Ptr<ProjectObject>>();
        po->m_referencedProjectObjects.push_back(holder);
        // The requester's own parameter goes along with each reference, so the last one to report
        // hands it back to the original callback.
        LoadReference(*po, bundleFile, exportFile, holder, transform, recordParam, fullyPathed, false);
    }
    // The requester hears when the last reference reports in.
    return true;
}

// Loads one reference on behalf of another project. If the export file exists, the project is read
// from it and the bundle is fetched only to supply its assets; otherwise the bundle itself is
// loaded as the project. Either way ReferencesLoaded gets the answer with the referencing project.
void CAssetManager::LoadReference(ProjectObject& referencing, const std::string& bundleFile, const std::string& exportFile,
                                  ProjectHolder holder, QuorvEngine::Ref<QuorvEngine::Transform> transform, Value param,
                                  bool fullyPathed, bool logExternal)
{
    const std::string exportPath = AbsolutePath(exportFile);
    const std::string bundlePath = AbsolutePath(bundleFile);
    if (!exportPath.empty() && FileUtils::FileExists(exportPath))
    {
        if (logExternal)
            Output::Msg("project has an external json file: " + exportPath);
        // Only a bundle that is on its way can be waited for.
        if (!bundlePath.empty())
        {
            auto entry = std::make_shared<LoadedAssetAwaitingProject>();
            entry->assetName = bundlePath;
            entry->projectName = exportPath;
            WaitingAssets().push_back(entry);
            // The bundle is queued with priority and the export file below without, so the bundle
            // is served first and its entry is filled by the time TakeOverWaitingBundle looks for
            // it.
            if (CAssetLoader* loader = CAssetLoader::Singleton())
                loader->LoadAsset(bundlePath, &AwaitedBundleLoaded, std::any(entry), true, fullyPathed, true);
        }
        LoadProject(exportPath, &ReferencesLoaded, &referencing, std::move(holder), std::move(transform), std::move(param), false,
                    fullyPathed);
    }
    else
    {
        if (logExternal)
            Output::Msg("project does not have an external json file");
        LoadProject(bundlePath, &ReferencesLoaded, &referencing, std::move(holder), std::move(transform), std::move(param), true,
                    fullyPathed);
    }
}

// Gives a newly loaded project file the bundle that was fetched for it. Names are compared without
// folder and extensions, and an export file may carry an extra "_ex". For the file "town_ex.json"
// and the bundle "town.pbl.bytes", loaded is "town_ex" and awaited starts as "town.pbl", is cut to
// "town" and then becomes "town_ex", which matches.
void CAssetManager::TakeOverWaitingBundle(CLoadedAsset& asset)
{
    std::string loaded = FileNameWithoutExtension(asset.m_assetPathStr);
    if (EndsWith(loaded, ".pbl"))
        loaded = FileNameWithoutExtension(loaded);
    auto& waiting = WaitingAssets();
    for (auto it = waiting.begin(); it != waiting.end(); ++it)
    {
        LoadedAssetAwaitingProject& entry = **it;
        std::string awaited = FileNameWithoutExtension(entry.assetName);
        if (loaded != awaited)
        {
            while (awaited.find('.') != std::string::npos)
                awaited = FileNameWithoutExtension(awaited);
            if (EndsWith(loaded, "_ex") && !EndsWith(awaited, "_ex"))
                awaited += "_ex";
        }
        // An entry whose bundle has not arrived yet stays in the list.
        if (loaded != awaited || entry.asset == nullptr)
            continue;
        if (!entry.asset->m_assetBundle)
            // The project still loads; only the shared bundle is missing.
            Output::ErrorMsg("Error in CAssetManager.LoadedProjectBundleCB - iterator.asset.m_assetBundle is null: " + entry.assetName);
        else
            asset.m_assetBundle = entry.asset->m_assetBundle;
        // A matched entry is used up, with or without a bundle. The iterator is invalid after the
        // erase, so the search has to end here.
        waiting.erase(it);
        return;
    }
}

bool CAssetManager::AssetProjectBundleAssetLoaded(CLoadedAsset* asset, const std::any& param)
{
    // The any must hold the shared pointer itself, as LoadReference put it in; another type gives
    // null and ends in the exception below.
    const auto* entry = std::any_cast<std::shared_ptr<LoadedAssetAwaitingProject>>(&param);
    if (asset == nullptr)
    {
        // Nothing will ever arrive for this entry.
        if (entry != nullptr)
            std::erase(WaitingAssets(), *entry);
        throw std::invalid_argument("asset is null");
    }
    if (entry == nullptr || *entry == nullptr)
        throw std::invalid_argument("unable to case param to LoadedAssetAwaitingPointer");
    (*entry)->asset = asset;
    // The bundle stays open for the project that takes it over.
    return false;
}

void CAssetManager::ReferencesLoaded(ProjectObject* po, const Value& param)
{
    // CallBackWithout passes null when the referencing project is gone; then nobody is left to
    // count for.
    if (po == nullptr)
        return;
    ++po->m_loadedReferenceProjects;
    // With three references the first two answers return here and the third goes on to the
    // callback. Failed references count too, so the callback does not promise that every reference
    // was loaded.
    if (po->m_loadedReferenceProjects < static_cast<int32_t>(po->m_referencedProjects.size()))
        return;
    if (po->m_callback)
    {
        ProjectLoadedCallback callback = po->m_callback;
        callback(AsProject(po->m_param), param);
    }
}

// Adds a reference to a project that is already registered and starts loading it. The file name
// must match the registered key exactly; otherwise the known keys are logged and an exception is
// thrown. The answer goes through ReferencesLoaded to the root's own callback.
void CAssetManager::AddReferenceToLoadedProject(const ProjectLoadedCallback& /*callback*/, std::string_view loadedProjectFilename,
                                                std::string_view referenceProjectBundleFilename,
                                                std::string_view referenceProjectExportFilename)
{
    ProjectObject* root = nullptr;
    if (auto found = m_loadedProjects.find(std::string(loadedProjectFilename)); found != m_loadedProjects.end())
    {
        root = found->second.get();
        QuorvEngine::Debug::Log("found root project");
    }
    if (root == nullptr)
    {
        for (const auto& [key, project] : m_loadedProjects)
            QuorvEngine::Debug::Log(key);
        throw std::invalid_argument("couldn't find root project: " + std::string(loadedProjectFilename));
    }

    // The reference becomes a node of the root's tree, under its references group, like one read from file.
    auto* group = static_cast<DataEditor::EditableDataObjectTreed*>(root->GetChild(DataEditor::ProjectReferences::StaticType()));
    if (group == nullptr)
    {
        auto made = std::make_unique<DataEditor::ProjectReferences>();
        made->nodeName = "ProjectReferences";
        made->parent = root;
        made->m_owningProject = root;
        // The plain pointer is taken first, since AddChild receives the ownership.
        group = made.get();
        root->AddChild(std::move(made));
    }
    auto reference = std::make_unique<ProjectReference>();
    reference->bundleFile = std::string(referenceProjectBundleFilename);
    reference->exportFile = std::string(referenceProjectExportFilename);
    reference->m_owningProject = root;
    reference->parent = group;
    ProjectReference* added = reference.get();
    group->AddChild(std::move(reference));
    // Must come before the load, as ReferencesLoaded compares its count with the size of this
    // list. A root with 2 of 2 references now has 2 of 3, and the new one completes it again.
    root->m_referencedProjects.push_back(added);
    QuorvEngine::Debug::Log("Adding project reference to root project");
    auto holder = std::make_shared<DataEditor::Ptr<ProjectObject>>();
    root->m_referencedProjectObjects.push_back(holder);

    // A project registered through AddLoadedProject may have no handle; its references then count
    // as not fully pathed.
    const bool fullyPathed = root->m_loadedAsset != nullptr && root->m_loadedAsset->m_fullyPathed;
    LoadReference(*root, added->bundleFile, added->exportFile, holder, nullptr, Value(), fullyPathed, true);
}

// ------------------------------------------------------------------------------------ unloading

void CAssetManager::UnloadProject(ProjectObject* prj)
{
    CAssetManager& manager = Singleton();
    const std::string key = manager.GetProjectFilename(prj);
    // A project that is not registered gives an empty name and is ignored.
    if (!key.empty())
        manager.UnloadProjectInternal(key);
}

void CAssetManager::UnloadProject(const std::string& objId)
{
    CAssetManager& manager = Singleton();
    const std::string key = manager.GetProjectFilename(std::string_view(objId));
    if (!key.empty())
        manager.UnloadProjectInternal(key);
}

void CAssetManager::UnloadProjectByFileName(const std::string& fileName)
{
    Singleton().UnloadProjectInternal(fileName);
}

// Releases one load of a project and takes the project down when it was the last. The name is
// taken by value because it may be rewritten below, and because a caller's string could otherwise
// be a map key that disappears with its entry.
void CAssetManager::UnloadProjectInternal(std::string filename)
{
    if (filename.empty())
        return;
    if (filename.find(".bytes") != std::string::npos && filename.find(".pbl") == std::string::npos)
    {
        // A bundle file name finds the project read from it by its base name.
        std::string stem = filename.substr(0, filename.rfind(".bytes"));
        std::replace(stem.begin(), stem.end(), '\\', '/');
        // The slash is kept in the stem, so the name has to start a path part:
        // "Bundles\town.bytes" becomes "/town" and finds the key "data/town.pbl.bytes". If no key
        // matches, the name is looked up as it came.
        if (const size_t slash = stem.rfind('/'); slash != std::string::npos)
            stem = stem.substr(slash);
        for (const auto& [key, project] : m_loadedProjects)
            if (key.find(stem) != std::string::npos)
            {
                filename = key;
                break;
            }
    }

    if (auto found = m_loadedProjects.find(filename); found != m_loadedProjects.end())
    {
        ProjectObject* po = found->second.get();
        CLoadedAsset* handle = po->m_loadedAsset;
        CAssetLoader* loader = CAssetLoader::Singleton();
        // A project loaded twice has a count of 2: the first unload ends here and leaves 1, the
        // second takes the branch below.
        if (handle != nullptr && handle->RefCount() >= 2)
        {
            // Another holder still uses the project: this holder's reference goes, the project stays.
            if (loader != nullptr)
                loader->Unload(handle);
            else
                handle->Unload();
        }
        else
        {
            // The entry leaves the map before the references are unloaded, so a reference that
            // leads back to this project no longer finds it and the recursion ends. The project
            // itself lives until the end of this block.
            std::unique_ptr<ProjectObject> owned = std::move(found->second);
            m_loadedProjects.erase(found);
            po->UnloadEarly();

            const bool standalone = StandaloneLevelLoaded();
            std::vector<std::string> referenceFiles;
            for (const ProjectReference* reference : po->m_referencedProjects)
            {
                // An empty first choice falls back to the export file. The result is made absolute
                // with forward slashes.
                std::string name = standalone ? reference->nodeName : reference->bundleFile;
                if (name.empty())
                    name = reference->exportFile;
                name = AbsolutePath(name);
                std::replace(name.begin(), name.end(), '\\', '/');
                referenceFiles.push_back(std::move(name));
            }
            // Each reference loses just one load, so a project that others also refer to stays.
            for (const std::string& file : referenceFiles)
                UnloadProjectByFileName(file);

            for (EditableDataObjectAsset* asset : po->m_referencedAssets)
                if (asset != nullptr)
                    asset->UnloadAsset();
            // These are plain pointers, so they are dropped once their assets are unloaded and
            // before the project itself unloads.
            po->m_referencedAssets.clear();
            po->Unload();
            if (handle != nullptr)
            {
                if (loader != nullptr)
                    loader->Unload(handle);
                // The handle may be released by now; cleared so that the project's destruction
                // cannot reach it.
                po->m_loadedAsset = nullptr;
            }
            DataEditor::EditableDataObjectManager::UnregisterProject(po);
            if (m_currentProject == po || std::find(m_currentHierarchy.begin(), m_currentHierarchy.end(), po) != m_currentHierarchy.end())
            {
                // Removes every occurrence, wherever it is in the stack, so that a later Pop
                // cannot make a destroyed project current.
                std::erase(m_currentHierarchy, po);
                m_currentProject = m_currentHierarchy.empty() ? nullptr : m_currentHierarchy.back();
            }
        }
    }
    // Reached for any name that is not empty, even if no project was found or only a reference was
    // given back.
    TimelineManager::PurgeTimeChangedEventsFromAll();
}

void CAssetManager::UnloadAll()
{
    // The keys are copied because each unload may erase several entries, references included. A
    // key that is gone by its turn finds nothing, and a project with a count of two or more loses
    // one load and stays.
    std::vector<std::string> keys;
    keys.reserve(m_loadedProjects.size());
    for (const auto& [key, project] : m_loadedProjects)
        keys.push_back(key);
    for (const std::string& key : keys)
        UnloadProjectByFileName(key);
}

// -------------------------------------------------------------------------------------- queries

std::string CAssetManager::GetProjectFilename(const ProjectObject* prj) const
{
    for (const auto& [key, project] : m_loadedProjects)
        if (prj != nullptr && project.get() == prj)
            return key;
    return {};
}

std::string CAssetManager::GetProjectFilename(std::string_view objID) const
{
    for (const auto& [key, project] : m_loadedProjects)
        if (project && project->uniqueId == objID)
            return key;
    return {};
}

// Takes the project only on success and leaves the caller's pointer empty then. For a null
// project, an empty key or a key already in use the caller keeps the ownership.
bool CAssetManager::AddLoadedProject(const std::string& key, std::unique_ptr<ProjectObject>& project)
{
    if (!project || key.empty() || m_loadedProjects.count(key) != 0)
        return false;
    m_loadedProjects.emplace(key, std::move(project));
    return true;
}

// Drops all projects directly: one reference of each handle goes back and the projects are
// destroyed, without the unload steps and the walk through references that UnloadProjectInternal
// makes.
void CAssetManager::ClearLoadedProjects()
{
    CAssetLoader* loader = CAssetLoader::Singleton();
    std::unordered_map<std::string, std::unique_ptr<ProjectObject>> leaving;
    // Swapped out first, so that anything asking during the destruction sees an empty map.
    leaving.swap(m_loadedProjects);
    for (auto& [key, project] : leaving)
    {
        if (!project)
            continue;
        if (project.get() == m_currentProject || std::find(m_currentHierarchy.begin(), m_currentHierarchy.end(), project.get()) != m_currentHierarchy.end())
        {
            std::erase(m_currentHierarchy, project.get());
            m_currentProject = m_currentHierarchy.empty() ? nullptr : m_currentHierarchy.back();
        }
        // Taken off the project before it goes back, so no project is destroyed while still
        // pointing to a released handle.
        if (CLoadedAsset* handle = std::exchange(project->m_loadedAsset, nullptr); handle != nullptr && loader != nullptr)
            loader->Unload(handle);
    }
    leaving.clear();
}

// Exact key only, null if absent. The map keeps the ownership and no reference is counted, so the
// pointer is good only until the project is unloaded.
ProjectObject* CAssetManager::GetLoadedProject(const std::string& filename) const
{
    auto found = m_loadedProjects.find(filename);
    return found != m_loadedProjects.end() ? found->second.get() : nullptr;
}

void CAssetManager::PrintLoadedProjects() const
{
    Output::Msg("Still Loaded projects: " + std::to_string(m_loadedProjects.size()));
    for (const auto& [key, project] : m_loadedProjects)
        Output::Msg("--- " + project->nodeName);
}
