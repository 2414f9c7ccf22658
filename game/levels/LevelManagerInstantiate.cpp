// Bringing a level's content into memory: the level's two bundles (or its loose project), every
// story-data sub-asset its manifest lists, read in time slices and sorted into scene projects,
// referenced projects and separately stored subtrees, and the baked animation of its scene projects.

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/util/TimerObject.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CAssetManager.h"
#include "game/content/MobileContentManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelManifest.h"
#include "game/levels/LoadLevel.h"
#include "storydata/SceneProject.h"
#include "timeline/BundledBakedAnimData.h"
#include "tools/CorvetUtils.h"

using CommonTools::Output;
using DataEditor::EditableDataObjectTreed;
using DataEditor::ProjectObject;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

namespace {

float Now() { return Time::realtimeSinceStartup(); }

// The pointer form of any_cast answers null for an empty or differently typed parameter instead of
// throwing. The type has to match exactly, so whoever queues a load must store a non-const
// ProjectCallbackParams pointer, as LoadLevelBundles does.
const CAssetManager::ProjectCallbackParams* RecordOf(const std::any& param)
{
    auto* const* record = std::any_cast<CAssetManager::ProjectCallbackParams*>(&param);
    return record != nullptr ? *record : nullptr;
}

// The level travels as a Reflected pointer inside the Value. The dynamic cast gives null when
// there is no object or it is something other than a level.
LoadLevel* LevelOf(const Value& value) { return dynamic_cast<LoadLevel*>(value.AsObject()); }

// A missing record and a record without a level both come out as null, so the bundle callbacks
// need only one test.
LoadLevel* LevelOf(const std::any& param)
{
    const CAssetManager::ProjectCallbackParams* record = RecordOf(param);
    return record != nullptr ? LevelOf(record->m_param) : nullptr;
}

// A handle no level took is given back, so that it does not stay in use for the rest of the run.
bool GiveBack(CLoadedAsset* asset)
{
    if (CAssetLoader* loader = CAssetLoader::Singleton(); loader != nullptr && asset != nullptr)
        loader->Unload(asset);
    // True goes back to the asset loader through the callback when no level took the handle; the
    // callbacks answer false once a level holds it.
    return true;
}

// Both kinds of separator count, whichever comes last: "a/b\c.bytes" gives "c.bytes". A path
// without a separator is returned whole.
std::string FileNamePart(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Only the last extension goes: "a.b.txt" becomes "a.b". The argument should be a bare file name,
// since a dot in a folder name would be taken for the extension's.
std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The span does not own the bytes: it may be used only while the storage behind it lives.
std::span<const uint8_t> BytesOf(const TextAsset& asset) { return std::span<const uint8_t>(asset.bytes()); }

}  // namespace

// ------------------------------------------------------------------------------------- starting

void LevelManager::InternalLevelLoad(LoadLevel* level)
{
    if (level == nullptr)
        return;
    // Neither of the two early returns changes the level, so a caller that wants the result has to
    // watch the load state.
    if (level->m_currentLoadState == LoadLevel::eLoadState::kLoading)
    {
        Output::Msg("Tried to load level that is already loading, waiting for it to finish: " + level->Name());
        return;
    }
    if (level->m_currentLoadState == LoadLevel::eLoadState::kLoaded)
    {
        Output::Msg("Tried to load level that is already loaded: " + level->Name());
        return;
    }
    Output::Msg("InternalLevelLoad start: " + level->Name());
    // Set before any load is started: a completion that arrived during the calls below would
    // otherwise have its kLoaded overwritten.
    level->m_currentLoadState = LoadLevel::eLoadState::kLoading;
    // Clears the mark of an earlier attempt, so that this one is not taken for failed from the
    // start.
    level->m_bundleLoadFailed = false;

    bool foundInDLC = false;
    bool foundLocInDLC = false;
    // The two flags are filled separately, so the level bundle and its localisation bundle may
    // each come from a different place.
    if (level->BundleExists(foundInDLC, foundLocInDLC))
    {
        level->isStandalone = true;
        LoadLevelBundles(level->GetBundleFilename(false, foundInDLC), level->GetBundleFilename(true, foundLocInDLC),
                         std::make_shared<DataEditor::Ptr<ProjectObject>>(), {}, level, foundInDLC, foundLocInDLC);
    }
    else if (level->PrototypeExists())
    {
        level->isStandalone = false;
        LoadProject(level);
    }
    else
    {
        // Nothing will call back in this case, so the state is set here; anyone waiting for
        // kLoaded would otherwise wait on.
        level->m_currentLoadState = LoadLevel::eLoadState::kLoaded;
        Output::WarningMsg("Game data not found for " + level->Name());
    }
}

void LevelManager::LoadLevelBundles(const std::string& levelBundle, const std::string& levelLocBundle,
                                    std::shared_ptr<DataEditor::Ptr<ProjectObject>> po,
                                    std::function<void(ProjectObject*, const Value&)> /*cb*/, LoadLevel* level, bool isNonLocDLCPath,
                                    bool isLocDLCPath)
{
    CAssetLoader* loader = CAssetLoader::Singleton();
    if (loader == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.LoadLevelBundles - no asset loader to load " + levelBundle);
        // No callback will run without a loader. The load state is left as it is, so the failure
        // shows only in this flag.
        if (level != nullptr)
            level->m_bundleLoadFailed = true;
        return;
    }
    CAssetManager& projects = CAssetManager::Singleton();

    // Each bundle gets a record of its own. The std::any passed to the loader holds just the
    // pointer, so the record must stay alive until the callback has run.
    CAssetManager::ProjectCallbackParams* locRecord = projects.ReserveProjectParams();
    locRecord->m_project = std::make_shared<DataEditor::Ptr<ProjectObject>>();
    // The cast to Reflected matches what LevelOf reads back with AsObject before it casts down to
    // LoadLevel again.
    locRecord->m_param = Value(static_cast<Reflected*>(level));
    locRecord->m_filename = levelLocBundle;
    // Queued ahead of the level bundle because only LevelBundleCallback marks the level as loaded.
    // With the requests served in order, the localisation handle is in place by then.
    loader->LoadAsset(levelLocBundle, &LevelManager::LevelLocCallback, std::any(locRecord), false, isLocDLCPath, false);

    CAssetManager::ProjectCallbackParams* record = projects.ReserveProjectParams();
    record->m_project = std::move(po);
    record->m_param = Value(static_cast<Reflected*>(level));
    record->m_filename = levelBundle;
    loader->LoadAsset(levelBundle, &LevelManager::LevelBundleCallback, std::any(record), false, isNonLocDLCPath, true);
}

// Stores the handle but leaves the load state alone: the localisation bundle by itself does not
// complete a level.
bool LevelManager::LevelLocCallback(CLoadedAsset* asset, const std::any& param)
{
    if (asset == nullptr)
        throw std::invalid_argument("asset is null");
    LoadLevel* level = LevelOf(param);
    if (level == nullptr)
    {
        Output::ErrorMsg(
            "Error in LevelManager.LevelLocCallback - level not found from ProjectCallbackParams in loc bundle load callback");
        return GiveBack(asset);
    }
    level->m_levelLocAsset = asset;
    // A shared static. CR_LevelInstantiate points it at the level bundle again before each object
    // it reads.
    EditableDataObjectFactory::m_currentLoadedAsset = asset;
    if (const CAssetManager::ProjectCallbackParams* record = RecordOf(param); record != nullptr && record->m_callback)
    {
        // The list is rebuilt from borrowed pointers; the objects stay with their owners.
        ValueList manifest;
        for (EditableDataObjectTreed* edo : level->m_maniEdos)
            manifest.emplace_back(static_cast<Reflected*>(edo));
        record->m_callback(nullptr, Value(std::move(manifest)));
    }
    return false;
}

bool LevelManager::LevelBundleCallback(CLoadedAsset* asset, const std::any& param)
{
    // Looked up before the asset is tested, so that a failed load can still be recorded on the
    // level before the exception leaves.
    LoadLevel* level = LevelOf(param);
    if (asset == nullptr)
    {
        // The switch waits for the level to come in; it must learn that it never will.
        if (level != nullptr)
            level->m_bundleLoadFailed = true;
        throw std::invalid_argument("asset is null");
    }
    if (level == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.LevelBundleCallback - level not found from ProjectCallbackParams in bundle load callback");
        return GiveBack(asset);
    }
    level->m_levelAsset = asset;
    if (const CAssetManager::ProjectCallbackParams* record = RecordOf(param))
        level->m_levelTransform = record->m_transform;
    // Set after the handle and the transform, so that code which sees kLoaded finds both filled
    // in.
    level->m_currentLoadState = LoadLevel::eLoadState::kLoaded;
    Output::Msg("CR_LoadLevel finished: " + level->Name());
    Output::Msg("LevelBundleCallback asset load: {0}", CLoadedAsset::s_fullLoadTime);
    // The counter is shared by all loads. Resetting it after each report makes the next figure
    // cover its own phase only.
    CLoadedAsset::s_fullLoadTime = 0.0f;
    return false;
}

// ---------------------------------------------------------------------------------- loose project

void LevelManager::LoadProject(LoadLevel* level)
{
    if (level == nullptr)
        return;
    // The level goes along as the last Value and comes back as the param of
    // StandaloneBundleLoaded, which completes the load.
    CAssetManager::LoadProject(level->ProjectFilename, &LevelManager::StandaloneBundleLoaded,
                               std::make_shared<DataEditor::Ptr<ProjectObject>>(), nullptr, Value(static_cast<Reflected*>(level)),
                               level->fullyPathed());
}

void LevelManager::StandaloneBundleLoaded(ProjectObject* po, const Value& param)
{
    LoadLevel* level = LevelOf(param);
    if (level == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.StandaloneBundleLoaded - level not found from param in bundle load callback");
        return;
    }
    // A null project matches neither branch: the level then ends up loaded without a scene
    // project, and nothing is logged here.
    if (auto* sceneProject = dynamic_cast<SceneProject*>(po))
    {
        level->m_sceneProjects.push_back(sceneProject);
        // A holder may be null or its pointer may lead to no project; such references are left
        // out, so the level's list holds no null entries.
        for (const std::shared_ptr<DataEditor::Ptr<ProjectObject>>& holder : sceneProject->m_referencedProjectObjects)
            if (ProjectObject* referenced = holder ? holder->Get() : nullptr)
                level->m_referencedProjects.push_back(referenced);
    }
    else if (po != nullptr)
        Output::ErrorMsg("Error in LevelManager.StandaloneBundleLoaded - the project of " + level->Name() + " is no scene project");
    // Reached whatever kind of project arrived, so that a wait for this level comes to an end.
    level->m_currentLoadState = LoadLevel::eLoadState::kLoaded;
}

// ----------------------------------------------------------------------------------- instantiating

Routine LevelManager::CR_LevelLocInstantiate(LoadLevel* level)
{
    if (level != nullptr && level->m_levelLocAsset != nullptr)
        if (CAssetLoader* loader = CAssetLoader::Singleton())
            co_await loader->LoadBundleContentsAsync(level->m_levelLocAsset, level->m_levelLocAsset->m_bundleName);
    // Runs even when the level has no localisation bundle.
    DataEditor::EditableDataObjectManager::FixupPointers();
}

// Works in three phases: read every manifest entry in time slices, sort the scene projects, then
// complete each project and hand it to the project manager. A level from a loose project has no
// level bundle and skips all three. TryLoadBakedAnim has to run earlier, because baked animation
// is attached while the entries are read.
Routine LevelManager::CR_LevelInstantiate(LoadLevel* level)
{
    Output::Msg("Before CR_LevelInstantiate");
    TimerObject total;
    total.Start();
    if (level == nullptr)
        co_return;

    if (level->m_levelAsset != nullptr)
    {
        CAssetManager& projects = CAssetManager::Singleton();
        std::vector<std::string> entries;
        // Without a manifest the entry list stays empty: the error is logged and the routine goes
        // on, reading no objects.
        if (const auto* manifest = dynamic_cast<const TextAsset*>(level->m_levelAsset->FindLoadedSubAsset(LevelManifest::c_manifestName).get()))
            entries = LevelManifest::ReadEntries(manifest->text());
        else
            Output::ErrorMsg("Error in LevelManager.CR_LevelInstantiate - the level bundle holds no " +
                             std::string(LevelManifest::c_manifestName) + ": " + level->Name());
        // AddToLevel appends to this list, so pointers from an earlier read must not remain in it.
        level->m_maniEdos.clear();
        Separates separates;
        // One stamp ends the bundle phase and begins the reading phase. With m_beforeLoadTime at
        // 10.0 and this at 12.5, the log shows 2.5 seconds of bundle load.
        m_startTime = Now();
        Output::GreenMsg("LOADING PROFILE {0}: Bundle Load: {1} seconds", level->Name(), m_startTime - m_beforeLoadTime);
        CLoadedAsset::s_fullLoadTime = 0.0f;
        level->m_referencedProjects.clear();
        TimerObject slice;
        slice.Start();
        // Set by an entry whose text was found but could not be read. However many entries fail,
        // the file is reported once, after the loop.
        std::string unreadFrom;
        for (const std::string& entry : entries)
        {
            if (LevelManifest::NamesManifest(entry))
                continue;
            // The bundle may have been given back while this routine waited.
            CLoadedAsset* bundle = level->m_levelAsset;
            if (bundle == nullptr)
                break;
            const std::string fileName = LevelManifest::EntryFileName(entry);
            const auto* text = dynamic_cast<const TextAsset*>(bundle->FindLoadedSubAsset(fileName).get());
            // An entry without a text sub-asset is passed over and does not count as damage to the
            // bundle.
            if (text == nullptr)
                continue;
            // Other loads may have used the shared reading state while this routine waited.
            EditableDataObjectFactory::m_currentLoadedAsset = bundle;
            // From here to ClearAssetList the shared list belongs to this one read. No wait may be
            // placed in between, or references recorded by another load could end up under this
            // object.
            projects.InitAssetList();
            EditableDataObjectTreed* read = AddToLevel(level, separates, *text, LevelManifest::IsProtoBufEntry(fileName));
            if (read == nullptr)
                unreadFrom = bundle->m_downloadedFile;
            // The list is copied, because it is cleared right after. The object's address is the
            // key under which TakeAssetsReadFor finds it later.
            if (read != nullptr)
                if (std::vector<DataEditor::EditableDataObjectAsset*>* assets = projects.GetAssetList())
                    m_assetsReadFor[read] = *assets;
            projects.ClearAssetList();
            // Tested only between entries, so one entry is never split. With entries of 0.2
            // seconds each, the first (0.2) goes straight on and the second (0.4) passes the 0.3
            // limit and waits a frame.
            if (slice.Elapsed(c_maxIterTime))
            {
                // Restarted before the wait, so the time spent waiting already counts towards the
                // next slice.
                slice.Start();
                co_await NextFrame{};
            }
        }

        // A downloaded bundle whose story data cannot be read is as damaged as one that does not open:
        // it stops counting as installed, so the next Continue fetches it again, and the player is told.
        if (!unreadFrom.empty())
            MobileContentManager::Instance().ForgetDamagedFile(unreadFrom);

        co_await Resources::UnloadUnusedAssets();
        co_await NextFrame{};

        // Makes the order of scenes depend on their path names and not on the manifest; equal
        // names keep their reading order. Names compare as text, so "Scene10" comes before
        // "Scene2".
        std::stable_sort(level->m_sceneProjects.begin(), level->m_sceneProjects.end(),
                         [](const SceneProject* a, const SceneProject* b) { return a->FullPathName() < b->FullPathName(); });
        m_afterDeserializeTime = Now();
        Output::GreenMsg("LOADING PROFILE {0}: Deserializing Duration: {1} seconds", level->Name(), m_afterDeserializeTime - m_startTime);
        Output::Msg("CR_LevelInstanitate asset load: {0}", CLoadedAsset::s_fullLoadTime);
        CLoadedAsset::s_fullLoadTime = 0.0f;

        // Scene projects first, then the projects they reference: each takes the separates it has a
        // placeholder for, and keeps the asset references read in its own tree and in those separates.
        // The references read are resolved before the projects' load step, which builds on them (a story
        // graph's node lists its ways out from the connections' ends); a read that fitted in one slice
        // would otherwise meet them unresolved.
        DataEditor::EditableDataObjectManager::FixupPointers();
        std::vector<ProjectObject*> levelProjects(level->m_sceneProjects.begin(), level->m_sceneProjects.end());
        levelProjects.insert(levelProjects.end(), level->m_referencedProjects.begin(), level->m_referencedProjects.end());
        for (ProjectObject* project : levelProjects)
        {
            std::vector<DataEditor::EditableDataObjectAsset*> assets = TakeAssetsReadFor(project);
            // Walks backwards because entries are erased on the way: erasing index 1 of three
            // moves only index 2, which was visited already. The test before the decrement also
            // ends the unsigned count cleanly, including for an empty list.
            for (size_t i = separates.size(); i-- > 0;)
            {
                // The plain address is taken before ReplaceSeparate, which may take the object out
                // of the owning pointer. Afterwards it serves only as a lookup key.
                const EditableDataObjectTreed* separate = separates[i].get();
                if (separate == nullptr || !project->ReplaceSeparate(separates[i], nullptr))
                    continue;
                std::vector<DataEditor::EditableDataObjectAsset*> taken = TakeAssetsReadFor(separate);
                assets.insert(assets.end(), taken.begin(), taken.end());
                // The slot goes with its object, so a separate ends up with the first project in
                // the list that has a place for it.
                separates.erase(separates.begin() + static_cast<std::ptrdiff_t>(i));
            }
            // Comes after the separates have been put in, so that the load step meets the
            // project's tree with them in place.
            project->PostLoad(nullptr);
            // The references of this project's own tree only: a list shared between projects would
            // outlive the trees of those unloaded first.
            project->m_referencedAssets = std::move(assets);
            // Ownership moves here from m_levelOwned to the project manager. The object itself
            // stays where it is, so the level's own pointers to it remain valid.
            RegisterLoadedProject(project);
        }
        // What no project asked for stays with the level until it is unloaded.
        for (std::unique_ptr<EditableDataObjectTreed>& separate : separates)
            if (separate)
                m_levelOwned.push_back(std::move(separate));
        // A second pass, for references that the load steps and the inserted separates may have
        // added since the first.
        DataEditor::EditableDataObjectManager::FixupPointers();
    }

    // Tested afresh, since the bundle may have been given back during the waits above.
    if (level->m_levelAsset != nullptr)
        level->m_levelAsset->ClearAssetDictionary();
    if (level->m_levelLocAsset != nullptr)
        level->m_levelLocAsset->ClearAssetDictionary();
    Output::Msg("After CR_LevelInstantiate: {0}", total.ElapsedTime());
}

EditableDataObjectTreed* LevelManager::AddToLevel(LoadLevel* level, Separates& separates, const TextAsset& edoTA, bool isProtoBuf)
{
    if (level == nullptr)
        return nullptr;
    std::unique_ptr<Reflected> read = isProtoBuf ? ProtoBufLike::PBLDeserializer::DeserializeFromBytes(BytesOf(edoTA))
                                                 : DataEditor::JsonSerializer::DeserializeJsonObject(edoTA.text(), edoTA.name() + " of " + level->Name());
    // The cast comes before the release: if the object is of another kind, read still owns it and
    // destroys it on return.
    auto* treed = dynamic_cast<EditableDataObjectTreed*>(read.get());
    if (treed == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.AddToLevel - no story data could be read from " + edoTA.name() + " of " + level->Name());
        return nullptr;
    }
    read.release();
    std::unique_ptr<EditableDataObjectTreed> object(treed);
    level->m_maniEdos.push_back(treed);

    // A SceneProject is also a ProjectObject, so it has to be tested first; in the other order
    // every scene project would be filed as a referenced one.
    if (auto* sceneProject = dynamic_cast<SceneProject*>(treed))
    {
        level->m_sceneProjects.push_back(sceneProject);
        m_levelOwned.push_back(std::move(object));
        // The level owns the project by now, so it is not lost if reading the animation throws.
        LoadBakedAnimation(level, nullptr, sceneProject);
    }
    else if (auto* project = dynamic_cast<ProjectObject*>(treed))
    {
        level->m_referencedProjects.push_back(project);
        m_levelOwned.push_back(std::move(object));
    }
    else
        separates.push_back(std::move(object));
    // A borrowed pointer: the object belongs to m_levelOwned or to separates by now.
    return treed;
}

void LevelManager::RegisterLoadedProject(ProjectObject* project)
{
    // Null when the level does not own the project, for instance because it was registered before;
    // there is nothing to hand over then.
    std::unique_ptr<ProjectObject> owned = TakeOwned(project);
    if (!owned)
        return;
    CAssetManager& projects = CAssetManager::Singleton();
    // The owning pointer is passed by reference, and the second attempt below relies on a refusal
    // leaving the project in it.
    if (projects.AddLoadedProject(project->nodeName, owned))
        return;
    // A project "Town" with the id "42" is kept as "Town|42".
    const std::string apart = project->nodeName + "|" + project->uniqueId;
    Output::WarningMsg("LevelManager.CR_LevelInstantiate - a project named " + project->nodeName + " is loaded already; " +
                       "this one is kept as " + apart);
    // If this name is refused too, the project returns to the level's own list and lives until the
    // level is unloaded, as the level's lists still point to it.
    if (!projects.AddLoadedProject(apart, owned))
        m_levelOwned.push_back(std::move(owned));
}

std::vector<DataEditor::EditableDataObjectAsset*> LevelManager::TakeAssetsReadFor(const EditableDataObjectTreed* object)
{
    auto found = m_assetsReadFor.find(object);
    if (found == m_assetsReadFor.end())
        return {};
    std::vector<DataEditor::EditableDataObjectAsset*> assets = std::move(found->second);
    // Erased so that the references are handed out once; a second call gives an empty list. It
    // also keeps a later object at the same address from inheriting them.
    m_assetsReadFor.erase(found);
    return assets;
}

std::unique_ptr<ProjectObject> LevelManager::TakeOwned(ProjectObject* project)
{
    auto found = std::find_if(m_levelOwned.begin(), m_levelOwned.end(),
                              [project](const std::unique_ptr<EditableDataObjectTreed>& owned) { return owned.get() == project; });
    if (found == m_levelOwned.end())
        return nullptr;
    // The static cast is sound because the entry was found by comparing it with this very
    // ProjectObject. The release leaves an empty slot, which is erased next.
    std::unique_ptr<ProjectObject> taken(static_cast<ProjectObject*>(found->release()));
    m_levelOwned.erase(found);
    return taken;
}

// ------------------------------------------------------------------------------- baked animation

void LevelManager::LoadBakedAnimation(LoadLevel* level, ProjectObject* /*edop*/, SceneProject* sceneProject)
{
    if (level == nullptr || sceneProject == nullptr)
        return;
    // A nodeName of "Scenes/Harbor_01.json" gives "Harbor_01.json", then "Harbor_01", and the key
    // "anim_harbor_01".
    const std::string key = "anim_" + QuorvEngine::ToLowerInvariant(WithoutExtension(FileNamePart(sceneProject->nodeName)));
    if (auto found = level->m_bakedDict.find(key); found != level->m_bakedDict.end())
    {
        // Moved out and erased: the data goes to one project, and another with the same key would
        // fall through to the level bundle.
        sceneProject->m_bakedAnimDataProvider = std::move(found->second);
        level->m_bakedDict.erase(found);
        return;
    }
    CLoadedAsset* bundle = level->m_levelAsset;
    if (bundle == nullptr)
        return;
    const auto* header = dynamic_cast<const TextAsset*>(bundle->FindLoadedSubAsset(key).get());
    // The animation is stored as two sub-assets, such as "anim_harbor_01" and
    // "anim_harbor_01.str.bytes". If either is absent, the project's provider is left untouched.
    const auto* sequences = dynamic_cast<const TextAsset*>(bundle->FindLoadedSubAsset(key + ".str.bytes").get());
    if (header != nullptr && sequences != nullptr)
        sceneProject->m_bakedAnimDataProvider = BakedAnims::BundledBakedAnimData::LoadFromBytes(BytesOf(*header), BytesOf(*sequences));
}

// Fills m_bakedDict, which LoadBakedAnimation consults before the level bundle. Having no such
// file is a normal case and ends the routine without a message.
Routine LevelManager::TryLoadBakedAnim(LoadLevel* level)
{
    if (level == nullptr || level->BundleFilename.empty())
        co_return;
    // A BundleFilename of "levels/harbor.bytes" leads to "harbor_bakedanim.bytes" in the
    // persistent data path.
    const std::string path = CAssetLoader::GetPersistentDataPath(CorvetUtils::GetFileNameWithoutExtension(FileNamePart(level->BundleFilename)) + "_bakedanim.bytes");
    if (!FileUtils::FileExists(path))
        co_return;
    std::shared_ptr<AssetBundleCreateRequest> open = AssetBundle::LoadFromFileAsync(path);
    co_await open;
    Ref<AssetBundle> bundle(open->assetBundle());
    if (!bundle)
    {
        Output::ErrorMsg("Error in LevelManager.TryLoadBakedAnim - unable to open the baked animation bundle " + path);
        co_return;
    }
    std::shared_ptr<AssetBundleRequest> all = bundle->LoadAllAssetsAsync();
    co_await all;
    // The bundle is tested again after the wait; if it has gone, the results are not touched and
    // the loop has nothing to do.
    const std::vector<Object*> assets = bundle ? all->allAssets() : std::vector<Object*>();
    // Assets are taken in pairs, header then sequences. Five assets give the pairs 0-1 and 2-3,
    // and the fifth is ignored. Writing i + 1 on the left avoids the unsigned underflow that
    // size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < assets.size(); i += 2)
    {
        const auto* header = dynamic_cast<const TextAsset*>(assets[i]);
        const auto* sequences = dynamic_cast<const TextAsset*>(assets[i + 1]);
        if (header == nullptr || sequences == nullptr)
            continue;
        // Tested before the bytes are read, so a duplicate costs no decoding.
        if (level->m_bakedDict.count(header->name()) != 0)
        {
            Output::WarningMsg("LevelManager.TryLoadBakedAnim - baked animation " + header->name() + " is in " + path + " twice; the first is kept");
            continue;
        }
        // Data that cannot be read is not entered, so LoadBakedAnimation falls back to the level
        // bundle for that scene.
        if (std::shared_ptr<BakedAnims::BundledBakedAnimData> baked = BakedAnims::BundledBakedAnimData::LoadFromBytes(BytesOf(*header), BytesOf(*sequences)))
            level->m_bakedDict.emplace(header->name(), std::move(baked));
    }
    // The data keeps copies of the bytes; the bundle and its objects go.
    if (AssetBundle* opened = bundle.get())
        opened->Unload(true);
    co_await Resources::UnloadUnusedAssets();
}

