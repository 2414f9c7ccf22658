/*
 * Boots the game master and checks what content lookups answer when no package is registered: a
 * mount by name yields an empty path and a warning, a level reports no bundle, and the DLC loader
 * calls back with null.
 */
#include <gtest/gtest.h>

#include "game/assets/SimpleBundleLoader.h"
#include "game/content/StandaloneDLCManager.h"
#include "game/levels/LoadLevel.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using StandaloneDLCManagerTest = GameMasterFixture;

TEST_F(StandaloneDLCManagerTest, ThePlayerBuildHasARegistryWithNoPackages)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    auto* packages = dynamic_cast<StandaloneDLCManager*>(master->m_dlcManager.get());
    ASSERT_NE(packages, nullptr);
    m_output.Clear();

    EXPECT_EQ(packages->MountPackageFromName("Bundles/e1.bytes"), "");
    // The warning shows the name as it is looked up: "Bundles/e1.bytes" became BUNDLES\E1,
    // upper-cased, with a backslash and without its ending.
    EXPECT_TRUE(m_output.HasWarning("ValidateRegisteredName() : could not find package info for name BUNDLES\\E1"));

    // Lookups fall back to the ordinary places: nothing is found here, and the answer comes at once.
    const LoadLevel level("E1.bytes", "E1_loc.bytes", "", true, false);
    bool foundInDLC = true;
    bool foundLocInDLC = true;
    // Both flags start as true, so the checks below prove that the call itself writes false into
    // them.
    EXPECT_FALSE(level.BundleExists(foundInDLC, foundLocInDLC));
    EXPECT_FALSE(foundInDLC);
    EXPECT_FALSE(foundLocInDLC);
    EXPECT_EQ(level.GetBundleFilename(false, true), "e1.bytes");

    bool answered = false;
    SimpleBundleLoader::LoadDLCBundle(
        "Art/None.bytes",
        [&](QuorvEngine::AssetBundle* bundle, const std::any&) {
            answered = bundle == nullptr;
            return true;
        },
        {});
    EXPECT_TRUE(answered);
}

}  // namespace
