/*
 * Works out where a level's files can be found and by what name to load them. BundleExists looks
 * for the level and localisation bundles as a pair and reports through two flags which of them a
 * content package supplies; GetBundleFilename takes such a flag to build the load name.
 * PrototypeExists looks for the loose project instead. Clear takes the descriptor back to its
 * unloaded state so that it can serve another load.
 */
#include "game/levels/LoadLevel.h"

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/FileUtils.h"
#include "game/assets/CAssetLoader.h"
#include "game/content/DLCManagerBase.h"
#include "game/master/GameMaster.h"

QUORV_REGISTER_TYPE(LoadLevel, "LoadLevel", QuorvEngine::Reflected) {}

QUORV_REGISTER_ENUM(LoadLevel::eLoadState, "LoadLevel+eLoadState")
{
    type.Add("kNotLoaded", LoadLevel::eLoadState::kNotLoaded)
        .Add("kLoading", LoadLevel::eLoadState::kLoading)
        .Add("kLoaded", LoadLevel::eLoadState::kLoaded);
}

namespace {

bool LocExists(const std::string& location) { return !location.empty() && FileUtils::FileExists(location); }

// Null while there is no GameMaster or it has no package manager; callers then go by plain files
// alone.
DLCManagerBase* ContentPackages()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_dlcManager.get() : nullptr;
}

}  // namespace

LoadLevel::LoadLevel(std::string_view fn, std::string_view locFN, std::string_view project, bool isFullyPathed, bool overridesDLC)
    : m_fullyPathed(isFullyPathed),
      ProjectFilename(project),
      BundleFilename(QuorvEngine::ToLowerInvariant(fn)),
      BundleLocFilename(QuorvEngine::ToLowerInvariant(locFN)),
      OverridesDLC(overridesDLC)
{
}

// The localisation name keeps the case it is given. OverridesDLC stays false, so packages are
// asked first.
LoadLevel::LoadLevel(std::string_view fn, std::string_view locFN, bool isFullyPathed)
    : m_fullyPathed(isFullyPathed), BundleFilename(QuorvEngine::ToLowerInvariant(fn)), BundleLocFilename(locFN)
{
}

// m_fullyPathed keeps its default of true, so PrototypeExists takes the project name as a full
// path.
LoadLevel::LoadLevel(std::string_view project) : ProjectFilename(project) {}

// The reference points into this descriptor, so copy the name if it must outlive it.
const std::string& LoadLevel::Name() const { return ProjectFilename.empty() ? BundleFilename : ProjectFilename; }

bool LoadLevel::BundleExists() const
{
    bool foundInDLC = false;
    bool foundLocInDLC = false;
    return BundleExists(foundInDLC, foundLocInDLC);
}

// Without OverridesDLC, a pair registered in packages wins before any file is looked at. With it,
// the packaged files are tried first and packages fill the gaps. The persistent folder comes after
// both and counts only when it holds the two bundles.
bool LoadLevel::BundleExists(bool& foundInDLC, bool& foundLocInDLC) const
{
    DLCManagerBase* packages = ContentPackages();
    foundInDLC = false;
    foundLocInDLC = false;
    if (packages != nullptr && !OverridesDLC)
    {
        foundInDLC = packages->ValidateRegisteredName(BundleFilename);
        foundLocInDLC = packages->ValidateRegisteredName(BundleLocFilename);
        if (foundInDLC && foundLocInDLC)
            return true;
    }

    const bool packaged = LocExists(CAssetLoader::GetStreamingBundleLoc(BundleFilename));
    const bool packagedLoc = LocExists(CAssetLoader::GetStreamingBundleLoc(BundleLocFilename));
    // Drops a half match: if only the level bundle was registered, foundInDLC is true here and
    // must not survive, or a pair found as plain files would be reported as partly from a package.
    foundInDLC = false;
    foundLocInDLC = false;

    if (OverridesDLC && packages != nullptr)
    {
        // The level's own packaged bundles come first; a package may supply the one that is missing.
        if (packaged && packagedLoc)
            return true;
        // With one bundle packaged, the package's answer for the other is final; the persistent
        // folder is not consulted.
        if (packaged)
        {
            foundLocInDLC = packages->ValidateRegisteredName(BundleLocFilename);
            return foundLocInDLC;
        }
        if (packagedLoc)
        {
            foundInDLC = packages->ValidateRegisteredName(BundleFilename);
            return foundInDLC;
        }
        // Neither is packaged: precedence does not shut the packages out, so both from packages count,
        // as they do for a level that does not override them.
        const bool registered = packages->ValidateRegisteredName(BundleFilename);
        const bool registeredLoc = packages->ValidateRegisteredName(BundleLocFilename);
        // The results stay in locals until both are true, so a single registered bundle leaves the
        // flags false for the file checks below.
        if (registered && registeredLoc)
        {
            foundInDLC = true;
            foundLocInDLC = true;
            return true;
        }
    }

    const std::string persistent = CAssetLoader::GetPersistentDataPath(BundleFilename);
    const std::string persistentLoc = CAssetLoader::GetPersistentDataPath(BundleLocFilename);
    if (LocExists(persistent) && LocExists(persistentLoc))
        return true;
    // A mix of a packaged and a persistent bundle does not count.
    return packaged && packagedLoc;
}

std::string LoadLevel::GetBundleFilename(bool forLocation, bool inDLC) const
{
    const std::string& name = forLocation ? BundleLocFilename : BundleFilename;
    DLCManagerBase* packages = ContentPackages();
    if (packages == nullptr || !inDLC)
        return name;
    // The package's own separator; the file layer reads "\" and "/" alike.
    const std::string mountPoint = packages->MountPackageFromName(name);
    // Without a mount point the plain name is returned, as for a bundle outside any package.
    if (mountPoint.empty())
        return name;
    return mountPoint + "\\" + name;
}

bool LoadLevel::PrototypeExists() const
{
    const std::string location = m_fullyPathed ? ProjectFilename : CAssetLoader::GetStreamingBundleLoc(ProjectFilename);
    if (LocExists(location))
        return true;
    // A full path names one place only, so there is no persistent folder to fall back to.
    if (m_fullyPathed)
        return false;
    return LocExists(CAssetLoader::GetPersistentDataPath(ProjectFilename));
}

// Only forgets the asset handles and releases nothing, so handles still held must be released
// beforehand. File names, localisation sheets and graffiti variables stay for the next load.
void LoadLevel::Clear()
{
    m_currentLoadState = eLoadState::kNotLoaded;
    m_bundleLoadFailed = false;
    m_levelAsset = nullptr;
    m_levelTransform.Reset();
    m_levelLocAsset = nullptr;
    m_locationSceneAssets.clear();
    ReleaseRefs();
}

// The lists hold plain pointers, so emptying them destroys no data object.
void LoadLevel::ReleaseRefs()
{
    m_maniEdos.clear();
    m_sceneProjects.clear();
    m_referencedProjects.clear();
}
