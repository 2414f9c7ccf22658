#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Value.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/data/Ptr.h"
#include "foundation/util/CObjectPool.h"
#include "foundation/util/IManagedSingleton.h"

class CLoadedAsset;

namespace DataEditor {
class EditableDataObjectAsset;
}

// Keeps the story projects that are in memory, keyed by the path they were loaded from, and runs the
// load of a project together with every project it references: the file comes through the asset
// loader, is read as a ProjectObject, its pointers are resolved, it is post-loaded, its separately
// stored subtrees are requested, then each referenced project is loaded the same way, and the
// requester is called back once the whole set is in. Unloading a project takes its references, its
// asset references, its file handle and its registered objects with it.
//
// The table owns the projects. Main thread only.
class CAssetManager : public IManagedSingleton
{
public:
    static constexpr int32_t c_numProjectParams = 50;

    using ProjectLoadedCallback = DataEditor::ProjectObject::ProjectLoadedCallback;
    using ProjectHolder = std::shared_ptr<DataEditor::Ptr<DataEditor::ProjectObject>>;

    // One pending project load, handed to the asset loader as its callback parameter; the loader gives
    // it back to the pool once the callback has run.
    struct ProjectCallbackParams
    {
        ProjectLoadedCallback m_callback;
        // The referencing project, or none for a top-level load.
        DataEditor::Ptr<DataEditor::ProjectObject> m_parent;
        // Receives the project; may be none.
        ProjectHolder m_project;
        // Where the project's scene objects are placed; may be none.
        QuorvEngine::Ref<QuorvEngine::Transform> m_transform;
        QuorvEngine::Value m_param;
        // The file asked for, for messages.
        std::string m_filename;

        void Clear();
    };

    // A referenced project read from its own JSON export: its bundle is loaded alongside and taken
    // over by the project once both are in.
    struct LoadedAssetAwaitingProject
    {
        std::string assetName;
        CLoadedAsset* asset = nullptr;
        std::string projectName;
    };

    CAssetManager();
    ~CAssetManager() override;
    CAssetManager(const CAssetManager&) = delete;
    CAssetManager& operator=(const CAssetManager&) = delete;

    // Made, initialised and registered with the singleton list on first use.
    static CAssetManager& Singleton();
    // The instance, or none when it has not been made (or was shut down).
    static CAssetManager* Instance() { return s_instance.get(); }
    // Forgets the instance, and with it every project in the table.
    void Shutdown() override;

    DataEditor::ProjectObject* CurrentProject() const { return m_currentProject; }
    void Push(DataEditor::ProjectObject* project);
    void Pop();

    void InitAssetList();
    void ClearAssetList();
    std::vector<DataEditor::EditableDataObjectAsset*>* GetAssetList() { return m_currentList ? &*m_currentList : nullptr; }
    // Resolves an asset reference read from the handle and records it with the project being read.
    void LoadAsset(DataEditor::EditableDataObjectAsset& eda, CLoadedAsset* la);

    static void LoadProject(std::string_view filename, ProjectLoadedCallback callback, ProjectHolder po,
                            QuorvEngine::Ref<QuorvEngine::Transform> parentTransform, QuorvEngine::Value param, bool pathSpecified);
    // A project already in the table is answered before this returns, and its handle gains a
    // reference (given back by one more UnloadProject).
    void LoadProject(std::string_view filename, ProjectLoadedCallback callback, DataEditor::ProjectObject* parentObj,
                     ProjectHolder po, QuorvEngine::Ref<QuorvEngine::Transform> transform, QuorvEngine::Value param, bool priority,
                     bool pathSpecified);

    // The asset loader's completion callbacks for project files and for bundles awaiting a project.
    bool LoadedProjectBundleCB(CLoadedAsset* asset, const std::any& param);
    bool AssetProjectBundleAssetLoaded(CLoadedAsset* asset, const std::any& param);
    // The project callback of every referenced project's load: counts the reference in and, with the
    // last one, calls the referencing project's own callback.
    static void ReferencesLoaded(DataEditor::ProjectObject* po, const QuorvEngine::Value& param);

    // Adds a reference to a project already loaded and loads it; the callback is not used. A root
    // that is not loaded raises std::invalid_argument ("couldn't find root project: " + name).
    void AddReferenceToLoadedProject(const ProjectLoadedCallback& callback, std::string_view loadedProjectFilename,
                                     std::string_view referenceProjectBundleFilename, std::string_view referenceProjectExportFilename);

    static void UnloadProject(DataEditor::ProjectObject* prj);
    static void UnloadProject(const std::string& objId);
    static void UnloadProjectByFileName(const std::string& fileName);
    void UnloadProjectInternal(std::string filename);
    void UnloadAll();

    // The table key of that very project, or of the project with that unique id; empty when none.
    std::string GetProjectFilename(const DataEditor::ProjectObject* prj) const;
    std::string GetProjectFilename(std::string_view objID) const;
    // Takes into the table a project read elsewhere (from a level's bundle) under the key. A key that is
    // taken refuses it: the project stays with the caller and false is answered.
    bool AddLoadedProject(const std::string& key, std::unique_ptr<DataEditor::ProjectObject>& project);
    // Empties the table: every project still in it is destroyed (its objects leave the registry with it)
    // and its file handle given back.
    void ClearLoadedProjects();
    DataEditor::ProjectObject* GetLoadedProject(const std::string& filename) const;
    size_t LoadedProjectCount() const { return m_loadedProjects.size(); }
    void PrintLoadedProjects() const;

    // Records for project loads; level loading takes them too. A record the pool did not hand out
    // (or has taken back) is refused.
    ProjectCallbackParams* ReserveProjectParams();
    void ReturnProjectParams(ProjectCallbackParams* params);

    static std::vector<std::shared_ptr<LoadedAssetAwaitingProject>>& WaitingAssets();

private:
    void Init();
    bool IsReservedParams(const ProjectCallbackParams* params) const;
    // Queues a referenced project: from its export file when that exists (with its bundle alongside),
    // else from its bundle file.
    void LoadReference(DataEditor::ProjectObject& referencing, const std::string& bundleFile, const std::string& exportFile,
                       ProjectHolder holder, QuorvEngine::Ref<QuorvEngine::Transform> transform, QuorvEngine::Value param,
                       bool fullyPathed, bool logExternal);
    void TakeOverWaitingBundle(CLoadedAsset& asset);
    // Calls the requester back without a project: with the referencing project for a reference load,
    // so that the set still completes.
    static void CallBackWithout(const ProjectCallbackParams& record);

    static inline std::unique_ptr<CAssetManager> s_instance;

    std::unordered_map<std::string, std::unique_ptr<DataEditor::ProjectObject>> m_loadedProjects;
    std::vector<DataEditor::ProjectObject*> m_currentHierarchy;
    DataEditor::ProjectObject* m_currentProject = nullptr;
    std::optional<std::vector<DataEditor::EditableDataObjectAsset*>> m_currentList;
    CObjectPool<ProjectCallbackParams> m_projectParamPool;
};
