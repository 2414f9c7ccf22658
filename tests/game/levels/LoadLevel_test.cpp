/*
 * Checks the LoadLevel descriptor: the names it keeps, where it finds a level's two bundles and
 * its project, and what Clear drops. A bundle can come from a registered package, the packaged
 * folder or the persistent folder, and BundleExists, CanLoad and GetBundleFilename choose among
 * these by the names set at construction. The tests register package files through m_dlc, take the
 * package manager away through m_master->m_dlcManager and read mounts from m_journal. Bundles and
 * projects are written to disk, so what one step leaves behind is visible to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/FileUtils.h"
#include "game/assets/CLoadedAsset.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/levels/LoadLevel.h"
#include "tests/game/content/ContentPackagesFixture.h"

using namespace QuorvEngine;

namespace {

class LoadLevelTest : public BrimorTest::ContentPackagesFixture
{
};

TEST(LoadLevelNames, BundleNamesAreLowerCasedAndTheProjectNameNamesTheLevel)
{
    // The project path keeps its case while both bundle names lose theirs, and Name() prefers the
    // project over the bundle.
    const LoadLevel full("E1_S01.bytes", "E1_S01_loc.bytes", "/Data/Levels/E1_S01.dpf_ex.txt", true, true);
    EXPECT_EQ(full.BundleFilename, "e1_s01.bytes");
    EXPECT_EQ(full.BundleLocFilename, "e1_s01_loc.bytes");
    EXPECT_EQ(full.ProjectFilename, "/Data/Levels/E1_S01.dpf_ex.txt");
    EXPECT_TRUE(full.OverridesDLC);
    EXPECT_TRUE(full.fullyPathed());
    EXPECT_EQ(full.Name(), "/Data/Levels/E1_S01.dpf_ex.txt");

    // With no project, Name() falls back to the lower-cased bundle name. This constructor leaves
    // the loc name as given: Music_Loc.bytes keeps its capitals, where the longer one above
    // lower-cases it.
    const LoadLevel bundles("Music.bytes", "Music_Loc.bytes", false);
    EXPECT_EQ(bundles.BundleFilename, "music.bytes");
    EXPECT_EQ(bundles.BundleLocFilename, "Music_Loc.bytes");
    EXPECT_FALSE(bundles.fullyPathed());
    EXPECT_FALSE(bundles.OverridesDLC);
    EXPECT_EQ(bundles.Name(), "music.bytes");

    // A project name alone makes the descriptor fully pathed even when the path is relative, so
    // tests of relative names have to clear m_fullyPathed by hand.
    const LoadLevel project("Levels/Walk.dpf_ex.txt");
    EXPECT_EQ(project.Name(), "Levels/Walk.dpf_ex.txt");
    EXPECT_TRUE(project.fullyPathed());
    EXPECT_EQ(project.m_currentLoadState, LoadLevel::eLoadState::kNotLoaded);
    EXPECT_TRUE(project.m_sceneProjects.empty());
    EXPECT_TRUE(project.m_bakedDict.empty());
}

// Where each of the two bundles is, and what the level should make of it.
struct Placement
{
    const char* what;
    bool packageManager;
    // When set, a packaged bundle wins and a package may fill in for the other one; when clear,
    // both bundles must come from one place.
    bool overrides;
    bool registered, registeredLoc;
    bool packaged, packagedLoc;
    bool persistent, persistentLoc;
    // The last two tell which bundle came from a package, and are both false in the rows where
    // found is false.
    bool found, foundInDLC, foundLocInDLC;
};

TEST_F(LoadLevelTest, BundlesAreFoundWhenBothComeFromOnePlace)
{
    // clang-format off
    const Placement cases[] = {
        //                                                   mgr    ovr    reg    regL   pack   packL  pers   persL  found  inDLC  locDLC
        {"both from packages",                               true,  false, true,  true,  false, false, false, false, true,  true,  true},
        {"both packaged",                                    true,  false, false, false, true,  true,  false, false, true,  false, false},
        {"both persistent, no package manager",              false, false, false, false, false, false, true,  true,  true,  false, false},
        {"both persistent",                                  true,  false, false, false, false, false, true,  true,  true,  false, false},
        {"packaged and persistent do not mix",               true,  false, false, false, true,  false, false, true,  false, false, false},
        {"one registered: the folders decide, flags reset",  true,  false, true,  false, false, false, false, false, false, false, false},
        {"one registered, both packaged",                    true,  false, true,  false, true,  true,  false, false, true,  false, false},
        {"registered beats packaged without override",       true,  false, true,  true,  true,  true,  false, false, true,  true,  true},
        {"override: packaged beats registered",              true,  true,  true,  true,  true,  true,  false, false, true,  false, false},
        {"override: level packaged, loc from a package",     true,  true,  false, true,  true,  false, false, false, true,  false, true},
        {"override: loc packaged, level from a package",     true,  true,  true,  false, false, true,  false, false, true,  true,  false},
        {"override: level packaged, loc only persistent",    true,  true,  false, false, true,  false, false, true,  false, false, false},
        {"override: neither packaged, both from packages",   true,  true,  true,  true,  false, false, false, false, true,  true,  true},
        {"override: neither packaged, both persistent",      true,  true,  false, false, false, false, true,  true,  true,  false, false},
        {"override: nothing anywhere",                       true,  true,  false, false, false, false, false, false, false, false, false},
        {"override without package manager, both packaged",  false, true,  false, false, true,  true,  false, false, true,  false, false},
        {"nothing anywhere",                                 true,  false, false, false, false, false, false, false, false, false, false},
    };
    // clang-format on
    BrimorTest::FakePackage* package = Package("levels", m_folder + "/packages/levels");
    // Gives each row its own names (l0.bytes and l0_loc.bytes, then l1.bytes and so on). All rows
    // share one fixture, so a file or registration of an earlier row would otherwise answer for a
    // later one.
    int32_t row = 0;
    for (const Placement& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string level = fmt::format("l{}.bytes", row);
        const std::string loc = fmt::format("l{}_loc.bytes", row);
        ++row;
        if (c.registered)
            m_dlc->AddRegisteredFilename(level, package);
        if (c.registeredLoc)
            m_dlc->AddRegisteredFilename(loc, package);
        if (c.packaged)
            WriteBundle(Packaged(level));
        if (c.packagedLoc)
            WriteBundle(Packaged(loc));
        if (c.persistent)
            WriteBundle(Persistent(level));
        if (c.persistentLoc)
            WriteBundle(Persistent(loc));

        // Moved aside rather than destroyed, so that later rows have the same manager again. The
        // checks below are EXPECTs, which do not return on failure, so the move back is reached.
        std::unique_ptr<DLCManagerBase> parked;
        if (!c.packageManager)
            parked = std::move(m_master->m_dlcManager);
        const LoadLevel descriptor(level, loc, "", true, c.overrides);
        // Both flags start as the opposite of what is expected, so BundleExists has to write them
        // in every row. In the last row they start true and must come back false although nothing
        // was found.
        bool foundInDLC = !c.foundInDLC;
        bool foundLocInDLC = !c.foundLocInDLC;
        EXPECT_EQ(descriptor.BundleExists(foundInDLC, foundLocInDLC), c.found);
        EXPECT_EQ(foundInDLC, c.foundInDLC);
        EXPECT_EQ(foundLocInDLC, c.foundLocInDLC);
        EXPECT_EQ(descriptor.CanLoad(), c.found) << "no project to fall back on";
        if (parked)
            m_master->m_dlcManager = std::move(parked);
    }
}

TEST_F(LoadLevelTest, APackageSuppliedBundleIsNamedInsideItsMountPointAndOpensThere)
{
    const std::string mountPoint = m_folder + "/packages/e2";
    m_dlc->AddRegisteredFilename("e2_s01.bytes", Package("e2", mountPoint));
    WriteBundle(mountPoint + "/e2_s01.bytes");
    const LoadLevel level("E2_S01.bytes", "E2_S01_loc.bytes", "", true, false);

    // The first argument picks the loc bundle, the second asks for the path inside a package.
    // E2_S01.bytes matches the registered e2_s01.bytes because the constructor lower-cased it.
    const std::string name = level.GetBundleFilename(false, true);
    EXPECT_EQ(name, mountPoint + "\\e2_s01.bytes");
    // Asking for the name mounts the package, so the call has a side effect; the single entry
    // shows it happened once.
    EXPECT_EQ(m_journal, std::vector<std::string>{"mount e2"});
    // The package's own separator is read on this file system too.
    EXPECT_TRUE(FileUtils::FileExists(name));
    AssetBundle* bundle = AssetBundle::LoadFromFile(name);
    ASSERT_NE(bundle, nullptr);
    bundle->Unload(true);

    std::vector<std::string> opened;
    SimpleBundleLoader::LoadBundle(
        name,
        [&](AssetBundle* loaded, const std::any&) {
            opened.push_back(loaded != nullptr ? loaded->sourcePath() : "none");
            if (loaded != nullptr)
                loaded->Unload(true);
            return true;
        },
        {}, true);
    Frames(3);
    // The bundle reports its path with a forward slash, although it was asked for with the
    // package's backslash.
    EXPECT_EQ(opened, std::vector<std::string>{mountPoint + "/e2_s01.bytes"});

    // Plain names: not asked for a package, the name not registered, or no package manager.
    m_journal.clear();
    // The level's bundle is still registered, so the plain name comes back only because the second
    // argument is false. The next call asks for a package but its loc name was never registered.
    // Neither may mount anything.
    EXPECT_EQ(level.GetBundleFilename(false, false), "e2_s01.bytes");
    EXPECT_EQ(level.GetBundleFilename(true, true), "e2_s01_loc.bytes");
    m_master->m_dlcManager.reset();
    EXPECT_EQ(level.GetBundleFilename(false, true), "e2_s01.bytes");
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(LoadLevelTest, AFullyPathedProjectIsLookedForAtItsPathOnly)
{
    const std::string fullPath = m_folder + "/projects/Walk.dpf_ex.txt";
    std::filesystem::create_directories(m_folder + "/projects");
    // std::ofstream makes no folders, so those written to below have to exist first.
    std::filesystem::create_directories(Packaged(""));
    std::filesystem::create_directories(Persistent(""));

    // One descriptor answers false and then true, so the file is looked up at each call and not
    // remembered from construction. CanLoad then holds on the project alone, with no bundle
    // written.
    const LoadLevel full(fullPath);
    EXPECT_FALSE(full.PrototypeExists());
    std::ofstream(fullPath) << "{}";
    EXPECT_TRUE(full.PrototypeExists());
    EXPECT_TRUE(full.CanLoad());

    // A relative name: the packaged bundle folder, then the persistent one; a full path never is.
    LoadLevel relative("Walk.dpf_ex.txt");
    relative.m_fullyPathed = false;
    EXPECT_FALSE(relative.PrototypeExists());
    std::ofstream(Persistent("Walk.dpf_ex.txt")) << "{}";
    EXPECT_TRUE(relative.PrototypeExists());
    // The persistent copy goes before the packaged one is written, so each folder is shown to be
    // enough by itself.
    std::filesystem::remove(Persistent("Walk.dpf_ex.txt"));
    std::ofstream(Packaged("Walk.dpf_ex.txt")) << "{}";
    EXPECT_TRUE(relative.PrototypeExists());

    std::filesystem::create_directories(Packaged("Levels"));
    std::filesystem::create_directories(Persistent("Levels"));
    // Copies lie in both bundle folders, yet the fully pathed descriptor must miss them; clearing
    // the flag makes the same name match.
    std::ofstream(Packaged("Levels/Other.dpf_ex.txt")) << "{}";
    std::ofstream(Persistent("Levels/Other.dpf_ex.txt")) << "{}";
    EXPECT_FALSE(LoadLevel("Levels/Other.dpf_ex.txt").PrototypeExists());
    LoadLevel otherRelative("Levels/Other.dpf_ex.txt");
    otherRelative.m_fullyPathed = false;
    EXPECT_TRUE(otherRelative.PrototypeExists());
    EXPECT_FALSE(LoadLevel("").PrototypeExists());
}

TEST(LoadLevelState, ClearForgetsWhatWasLoadedButKeepsBakedAnimation)
{
    LoadLevel level("E1.bytes", "E1_loc.bytes", "", true, false);
    level.m_currentLoadState = LoadLevel::eLoadState::kLoaded;
    // These live on the stack, so Clear may drop its pointers to them but must not delete them.
    CLoadedAsset asset;
    CLoadedAsset locAsset;
    level.m_levelAsset = &asset;
    level.m_levelLocAsset = &locAsset;
    // Null entries are enough to fill the lists, and Clear has to cope with them.
    level.m_sceneProjects.push_back(nullptr);
    level.m_referencedProjects.push_back(nullptr);
    level.m_maniEdos.push_back(nullptr);
    level.m_bakedDict["e1_anim"] = nullptr;
    level.InitGraffitiVariables({""});

    level.Clear();
    EXPECT_EQ(level.m_currentLoadState, LoadLevel::eLoadState::kNotLoaded);
    EXPECT_EQ(level.m_levelAsset, nullptr);
    EXPECT_EQ(level.m_levelLocAsset, nullptr);
    EXPECT_TRUE(level.m_sceneProjects.empty());
    EXPECT_TRUE(level.m_referencedProjects.empty());
    EXPECT_TRUE(level.m_maniEdos.empty());
    // Counted by key because the stored value is null, which a lookup by value could not tell from
    // a missing entry.
    EXPECT_EQ(level.m_bakedDict.count("e1_anim"), 1u);
    EXPECT_EQ(level.m_graffitiVariables, std::vector<std::string>{""});

    // The registry names a nested type with a plus sign between the outer and the inner name.
    const TypeInfo* states = TypeRegistry::Instance().Find("LoadLevel+eLoadState");
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->EnumName(static_cast<int64_t>(LoadLevel::eLoadState::kLoading)), "kLoading");
}

}  // namespace
