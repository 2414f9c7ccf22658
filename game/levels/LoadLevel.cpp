#include "game/levels/LoadLevel.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/FileUtils.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/content/DLCManagerBase.h"
#include "game/master/GameMaster.h"

using QuorvEngine::Application;

QUORV_REGISTER_TYPE(LoadLevel, "LoadLevel", QuorvEngine::Reflected) {}

QUORV_REGISTER_ENUM(LoadLevel::eLoadState, "LoadLevel+eLoadState")
{
    type.Add("kNotLoaded", LoadLevel::eLoadState::kNotLoaded)
        .Add("kLoading", LoadLevel::eLoadState::kLoading)
        .Add("kLoaded", LoadLevel::eLoadState::kLoaded);
}

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "{folder}/Bundles/{name}"; nothing for no name.
std::string BundleLoc(const std::string& folder, std::string_view name)
{
    if (name.empty())
        return std::string();
    return fmt::format("{0}/{1}{2}", folder, SimpleBundleLoader::BUNDLE_DIR, name);
}

std::string StreamingBundleLoc(std::string_view name) { return BundleLoc(Application::streamingAssetsPath(), name); }
std::string PersistentBundleLoc(std::string_view name) { return BundleLoc(Application::persistentDataPath(), name); }

bool LocExists(const std::string& location) { return !location.empty() && FileUtils::FileExists(location); }

DLCManagerBase* ContentPackages()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_dlcManager.get() : nullptr;
}

}  // namespace

LoadLevel::LoadLevel(std::string_view fn, std::string_view locFN, std::string_view project, bool isFullyPathed, bool overridesDLC)
    : m_fullyPathed(isFullyPathed),
      ProjectFilename(project),
      BundleFilename(Lower(fn)),
      BundleLocFilename(Lower(locFN)),
      OverridesDLC(overridesDLC)
{
}

LoadLevel::LoadLevel(std::string_view fn, std::string_view locFN, bool isFullyPathed)
    : m_fullyPathed(isFullyPathed), BundleFilename(Lower(fn)), BundleLocFilename(locFN)
{
}

LoadLevel::LoadLevel(std::string_view project) : ProjectFilename(project) {}

const std::string& LoadLevel::Name() const { return ProjectFilename.empty() ? BundleFilename : ProjectFilename; }

bool LoadLevel::BundleExists() const
{
    bool foundInDLC = false;
    bool foundLocInDLC = false;
    return BundleExists(foundInDLC, foundLocInDLC);
}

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

    const bool packaged = LocExists(StreamingBundleLoc(BundleFilename));
    const bool packagedLoc = LocExists(StreamingBundleLoc(BundleLocFilename));
    foundInDLC = false;
    foundLocInDLC = false;

    if (OverridesDLC && packages != nullptr)
    {
        // The level's own packaged bundles come first; a package may supply the one that is missing.
        if (packaged && packagedLoc)
            return true;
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
        if (registered && registeredLoc)
        {
            foundInDLC = true;
            foundLocInDLC = true;
            return true;
        }
    }

    const std::string persistent = PersistentBundleLoc(BundleFilename);
    const std::string persistentLoc = PersistentBundleLoc(BundleLocFilename);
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
    if (mountPoint.empty())
        return name;
    return mountPoint + "\\" + name;
}

bool LoadLevel::PrototypeExists() const
{
    const std::string location = m_fullyPathed ? ProjectFilename : StreamingBundleLoc(ProjectFilename);
    if (LocExists(location))
        return true;
    if (m_fullyPathed)
        return false;
    return LocExists(PersistentBundleLoc(ProjectFilename));
}

void LoadLevel::Clear()
{
    m_currentLoadState = eLoadState::kNotLoaded;
    m_bundleLoadFailed = false;
    m_levelAsset = nullptr;
    m_levelTransform.Reset();
    m_levelLocAsset = nullptr;
    ReleaseRefs();
}

void LoadLevel::ReleaseRefs()
{
    m_maniEdos.clear();
    m_sceneProjects.clear();
    m_referencedProjects.clear();
}
