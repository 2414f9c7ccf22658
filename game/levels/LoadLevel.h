#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeBuilder.h"

namespace BakedAnims {
class BundledBakedAnimData;
}
class CLoadedAsset;
namespace DataEditor {
class EditableDataObjectTreed;
class ProjectObject;
}  // namespace DataEditor
namespace PlotloomData {
class SceneProject;
}

// The descriptor of one loadable level: the file names of its level bundle, its localisation bundle
// and its loose project, whether content packages may supply it, and while it is loaded its state and
// what was read for it. It answers where the level's data is found: in a registered content package,
// in the packaged data folder, in the persistent data folder, or as a loose project.
//
// Made by the catalogue's level records (and the jukebox for its music level) and reused for every
// load of its level. The level manager loads and unloads through it. It travels through the loaders'
// callback parameters, hence its run-time type.
class LoadLevel : public QuorvEngine::Reflected
{
    QUORV_TYPE(LoadLevel, QuorvEngine::Reflected)

public:
    enum class eLoadState : int32_t
    {
        kNotLoaded = 0,
        kLoading = 1,
        kLoaded = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eLoadState)

    // A descriptor with no files yet.
    LoadLevel() = default;
    // Both bundles and the loose project. Bundle names are lower-cased; the project name keeps its case.
    LoadLevel(std::string_view fn, std::string_view locFN, std::string_view project, bool isFullyPathed, bool overridesDLC);
    // Bundles only; the level bundle's name is lower-cased.
    LoadLevel(std::string_view fn, std::string_view locFN, bool isFullyPathed);
    // The loose project only.
    explicit LoadLevel(std::string_view project);

    // The project file name when there is one, else the level bundle's name.
    const std::string& Name() const;
    bool CanLoad() const { return BundleExists() || PrototypeExists(); }
    // Whether both bundles can be found; the flags tell whether each was found in a content package.
    bool BundleExists(bool& foundInDLC, bool& foundLocInDLC) const;
    bool BundleExists() const;
    // The name to load a bundle by: inside the package that holds it (mounted here), else the plain name.
    std::string GetBundleFilename(bool forLocation, bool inDLC) const;
    // Whether the loose project file exists.
    bool PrototypeExists() const;
    void InitGraffitiVariables(std::vector<std::string> varNames) { m_graffitiVariables = std::move(varNames); }
    // Back to not loaded, forgetting the loaded assets and what was read; baked animation stays.
    void Clear();
    void ReleaseRefs();

    bool fullyPathed() const { return m_fullyPathed; }

    // What was read for the level while loaded. The data objects belong to their projects; these are
    // views, emptied by ReleaseRefs.
    std::vector<PlotloomData::SceneProject*> m_sceneProjects;
    std::vector<DataEditor::ProjectObject*> m_referencedProjects;
    eLoadState m_currentLoadState = eLoadState::kNotLoaded;
    // The project file name is a full path (else it is relative to the bundle folders).
    bool m_fullyPathed = true;
    // From bundles (true) or from a loose project (false).
    bool isStandalone = false;
    std::string ProjectFilename;
    std::string BundleFilename;
    std::string BundleLocFilename;
    // The level's own packaged bundles take precedence over content packages.
    bool OverridesDLC = false;
    // The loaded bundles' handles; the level manager releases them before Clear.
    CLoadedAsset* m_levelAsset = nullptr;
    CLoadedAsset* m_levelLocAsset = nullptr;
    // The location scenes' bundles: a scene's meshes and materials live in its bundle, so the bundle is
    // held while the level is up and released with the level's own.
    std::vector<CLoadedAsset*> m_locationSceneAssets;
    std::shared_ptr<BakedAnims::BundledBakedAnimData> m_bakedAnimData;
    // Baked animation from a downloaded bundle, by asset name, waiting for its scene projects.
    std::unordered_map<std::string, std::shared_ptr<BakedAnims::BundledBakedAnimData>> m_bakedDict;
    // Parent of instantiated content; none for bundle loads.
    QuorvEngine::Ref<QuorvEngine::Transform> m_levelTransform;
    std::vector<DataEditor::EditableDataObjectTreed*> m_maniEdos;
    std::vector<std::string> m_graffitiVariables;
    std::vector<std::string> m_localizationSheets;
    // The level bundle was asked for and did not come: the load will never finish.
    bool m_bundleLoadFailed = false;
};
