/*
 * Checks how GameDataManager chooses the outfit to wear and how it moves character bundles in and
 * out. A typical test builds content, boots the game with Start, sets story variables such as
 * quenna_outfit and calls SaveDataLoaded, which puts on the saved outfit; ServeBundles then steps
 * frames until its bundle has arrived. The swap tests follow two slots, currentCharacterAsset for
 * what is worn and stashedCharacterAsset for what was worn before. IsOpen and BundleOpens tell
 * whether a bundle file is open and how often it was loaded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "game/catalogue/GameDataManager.h"
#include "online/OLSManager.h"
#include "storydata/EpisodeObject.h"
#include "storydata/OutfitObject.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "tests/game/content/FakeContentPackages.h"

using namespace BrimorTest;
using namespace BrimorTest::CatalogueText;

// These tests tell the catalogue that save data loaded without starting the save system, so its
// reconciliation of the bonus-episode record is refused.
constexpr const char* c_saveSystemNotStarted = "GameDataSaveManager: This class has not been initialized!";

// Adds a log sink for the engine's own error lines, kept apart from the output the base fixture
// captures.
class GameDataManagerOutfitsTest : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The sink holds this, so TearDown has to reset Debug before the fixture is destroyed. The
        // text comes as a view and is copied into the list to outlast the call.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType type, std::string_view text) {
            if (type == QuorvEngine::LogType::Error)
                m_engineErrors.emplace_back(text);
        });
    }

    void TearDown() override
    {
        QuorvEngine::Debug::Reset();
        // A static flag: left at true it would make the member outfit available in later tests.
        OLSManager::m_halvardAccountLinked = false;
        CatalogueFixture::TearDown();
    }

    // The sample game, started, with save data applied: the first outfit is worn and its bundle in.
    GameDataManager* StartSampleWithSave()
    {
        BuildSampleContent();
        GameDataManager* catalogue = Start();
        // A helper that returns a value cannot use ASSERT, so a failed boot is passed on as null
        // for the calling test to check.
        if (catalogue == nullptr)
            return nullptr;
        catalogue->SaveDataLoaded();
        // Callers can count on an open bundle and no pending load when they begin.
        ServeBundles(*catalogue);
        return catalogue;
    }

    // Gives "none" both for a missing record and for one whose template has not been taken out, so
    // a mismatch shows up as text and not as a crash.
    static std::string TemplateName(const SimpleBundleObject* record)
    {
        return record != nullptr && record->instantiated ? record->instantiated->name() : std::string("none");
    }

    std::vector<std::string> m_engineErrors;
};

TEST_F(GameDataManagerOutfitsTest, NoOutfitBeforeSaveData)
{
    BuildSampleContent();
    GameDataManager* catalogue = Start();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->currentOutfitObject, nullptr);
    // The lowest int32_t stands for "no outfit", because 0 is the number of a real one.
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), -2147483648);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle());
    // Nothing to put on, nothing to fail.
    catalogue->UnloadOldAssetBundle();
    catalogue->CharLoad();
}

TEST_F(GameDataManagerOutfitsTest, SaveDataPutsOnTheSavedOutfit)
{
    BuildSampleContent();
    GameDataManager* catalogue = Start();
    ASSERT_NE(catalogue, nullptr);
    // Has to come before SaveDataLoaded, which reads the variable to pick the outfit.
    SetVariable("quenna_outfit", 1);
    catalogue->SaveDataLoaded();
    ASSERT_NE(catalogue->currentOutfitObject, nullptr);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 1);
    ASSERT_NE(catalogue->currentCharacterAsset, nullptr);
    EXPECT_EQ(catalogue->currentCharacterAsset->bundleName, "quenna_overalls.bytes");
    // The record and its bundle name are there at once, but the bundle follows some frames later,
    // so a set currentCharacterAsset does not mean that assetBundle is set.
    EXPECT_TRUE(catalogue->IsWaitingForCharacterBundle());
    ServeBundles(*catalogue);
    EXPECT_TRUE(catalogue->currentCharacterAsset->assetBundle);
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_overalls");

    // A number without an outfit falls back to the first, with the engine's error line (the game
    // master switches the engine log off at start).
    QuorvEngine::Debug::SetLogEnabled(true);
    SetVariable("quenna_outfit", 42);
    // GetOutfit goes by the variable as it stands now; no second SaveDataLoaded is needed for the
    // 42 to count.
    EXPECT_EQ(catalogue->GetOutfit(), catalogue->outfits().front());
    EXPECT_EQ(m_engineErrors, std::vector<std::string>{"Didn't find the outfit in question, just using the first one"});
}

TEST_F(GameDataManagerOutfitsTest, SwappingThereAndBackLoadsEachBundleOnceAndTheStashBringsTheFirstBack)
{
    GameDataManager* catalogue = StartSampleWithSave();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->GetCurrentOutfitID(), 0);
    // Kept as a raw pointer so that later checks can tell the same open bundle from one loaded
    // again.
    QuorvEngine::AssetBundle* raincoat = catalogue->currentCharacterAsset->assetBundle.get();
    ASSERT_NE(raincoat, nullptr);

    catalogue->SwapOutfits(1, true);
    // The worn bundle moves to the stash, still open, while the new one loads.
    ASSERT_NE(catalogue->stashedCharacterAsset, nullptr);
    EXPECT_EQ(catalogue->stashedCharacterAsset->assetBundle.get(), raincoat);
    ServeBundles(*catalogue);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 1);
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_overalls");
    EXPECT_TRUE(IsOpen("quenna_raincoat.bytes"));
    EXPECT_TRUE(IsOpen("quenna_overalls.bytes"));

    // Outfit 0 sits in the stash, so its record comes back within the call. The slots go from worn
    // 0 and no stash, to worn 1 with 0 stashed, to worn 0 and no stash: the overalls are closed
    // and not stashed in their turn.
    catalogue->SwapOutfits(0, true);
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle()) << "the way back needs no load";
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
    EXPECT_EQ(catalogue->currentCharacterAsset->assetBundle.get(), raincoat);
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_raincoat");
    EXPECT_EQ(catalogue->stashedCharacterAsset, nullptr);
    EXPECT_FALSE(IsOpen("quenna_overalls.bytes")) << "the bundle swapped away from is closed";
    // Gives a stray load time to show itself in the counts below.
    Frames(3);

    EXPECT_EQ(BundleOpens("quenna_raincoat.bytes"), 1u);
    EXPECT_EQ(BundleOpens("quenna_overalls.bytes"), 1u);

    // The outfit worn already: nothing changes.
    catalogue->SwapOutfits(0, true);
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle());
    EXPECT_EQ(catalogue->currentCharacterAsset->assetBundle.get(), raincoat);
    // An unknown number: nothing changes either.
    catalogue->SwapOutfits(77, true);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
    // Comparing the whole list shows that neither the repeated swap nor the unknown number logged
    // an error; the one line comes from applying the save data.
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{c_saveSystemNotStarted}) << m_output.Dump();
}

TEST_F(GameDataManagerOutfitsTest, ActorFinishingItsSwapReleasesTheStash)
{
    GameDataManager* catalogue = StartSampleWithSave();
    ASSERT_NE(catalogue, nullptr);
    // With false the bundle is opened but its template is left inside until CharLoad takes it out;
    // the swaps that pass true have it as soon as the bundle is in.
    catalogue->SwapOutfits(2, false);
    ServeBundles(*catalogue);
    // Loaded without the template: the customisation step takes it later.
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "none");
    catalogue->CharLoad();
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_ferry_jacket");

    // Until this call the old bundle stays open in the stash. Afterwards a swap back to outfit 0
    // would have to load it again.
    catalogue->UnloadOldAssetBundle();
    EXPECT_EQ(catalogue->stashedCharacterAsset, nullptr);
    EXPECT_FALSE(IsOpen("quenna_raincoat.bytes"));
    EXPECT_TRUE(IsOpen("quenna_ferry_jacket.bytes"));
}

TEST_F(GameDataManagerOutfitsTest, AnswerForAReplacedRequestIsClosedNotWorn)
{
    GameDataManager* catalogue = StartSampleWithSave();
    ASSERT_NE(catalogue, nullptr);
    // Two swaps in one frame: the first request is still on its way when the second replaces it.
    catalogue->SwapOutfits(1, true);
    // By now the raincoat is stashed and the overalls are current, but without their bundle. This
    // swap replaces that record, so the overalls' answer has nobody left to wear it.
    catalogue->SwapOutfits(2, true);
    ServeBundles(*catalogue);
    // The wait above ends with the bundle that is awaited; these frames let a late answer arrive
    // as well.
    Frames(5);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 2);
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_ferry_jacket");
    EXPECT_FALSE(IsOpen("quenna_overalls.bytes")) << "the late bundle is not left open";
    // The second swap needed the stash's place, so the first outfit's bundle was closed too.
    EXPECT_FALSE(IsOpen("quenna_raincoat.bytes"));
    EXPECT_TRUE(IsOpen("quenna_ferry_jacket.bytes"));
}

TEST_F(GameDataManagerOutfitsTest, LevelSwitchPutsOnTheSavedOutfitAndUsesTheStash)
{
    GameDataManager* catalogue = StartSampleWithSave();
    ASSERT_NE(catalogue, nullptr);
    QuorvEngine::AssetBundle* raincoat = catalogue->currentCharacterAsset->assetBundle.get();
    // Changes what is worn but not the quenna_outfit variable, so the worn outfit is 1 while the
    // saved one is 0. EnsureCorrectOutfit has to settle that difference.
    catalogue->SwapOutfits(1, false);
    ServeBundles(*catalogue);

    // The save still names outfit 0: the stash is the right bundle and comes back without a load.
    catalogue->EnsureCorrectOutfit();
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
    EXPECT_EQ(catalogue->currentCharacterAsset->assetBundle.get(), raincoat);
    EXPECT_FALSE(IsOpen("quenna_overalls.bytes"));

    // The save names outfit 2: loaded with its template.
    SetVariable("quenna_outfit", 2);
    catalogue->EnsureCorrectOutfit();
    // Here the worn bundle is closed outright, whereas SwapOutfits would have kept it in the
    // stash.
    EXPECT_FALSE(IsOpen("quenna_raincoat.bytes")) << "the worn bundle is closed before the load";
    ServeBundles(*catalogue);
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_ferry_jacket");

    // Right outfit, template missing: taken out of the open bundle.
    catalogue->currentCharacterAsset->instantiated = nullptr;
    catalogue->EnsureCorrectOutfit();
    EXPECT_EQ(TemplateName(catalogue->currentCharacterAsset.get()), "quenna_ferry_jacket");
    // The template came out of the bundle that was already open, so the file was still loaded just
    // once.
    EXPECT_EQ(BundleOpens("quenna_ferry_jacket.bytes"), 1u);
}

TEST_F(GameDataManagerOutfitsTest, MissingCharacterBundleArrivesAsNoneAndIsNotAwaitedForEver)
{
    // No bundle names are passed on, so the catalogue lists quenna_lost but no file for it is
    // built.
    BuildContent(Project({Episode("E1", {}), Outfit("Outfit_Lost", 0, "quenna_lost")}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    catalogue->SaveDataLoaded();
    // No frame has been stepped since the save data was applied: the answer without a bundle came
    // within that call and ended the wait.
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle());
    ASSERT_NE(catalogue->currentCharacterAsset, nullptr);
    // The record stays in place and the outfit counts as worn, so code that uses the bundle or the
    // template has to allow for null.
    EXPECT_FALSE(catalogue->currentCharacterAsset->assetBundle);
    EXPECT_FALSE(catalogue->currentCharacterAsset->instantiated);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
}

TEST_F(GameDataManagerOutfitsTest, FallbackOutfitFollowsEpisodeAndCheckpoint)
{
    std::vector<std::string> outfits;
    for (int32_t number : {0, 2, 10, 13})
        outfits.push_back(Outfit("Outfit_" + std::to_string(number), number, "quenna_" + std::to_string(number)));
    std::vector<std::string> children = {Episode("E1", {}), Episode("E2", {}), Episode("E3", {}), Episode("E5", {})};
    children.insert(children.end(), outfits.begin(), outfits.end());
    BuildContent(Project(children));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());

    struct Case
    {
        const char* episode;
        const char* checkpoint;
        int32_t outfit;
    };
    // A checkpoint can move the fallback on within its episode: E1 gives 0, or 2 with
    // E1_S02_BUILD_AB; E2 gives 2, then 10; E3 gives 10, then 13. In E5 the answer is 2 with or
    // without E3_S02_B, so that checkpoint counts in its own episode and not there.
    for (const Case& c : {Case{"E1", "", 0}, Case{"E1", "E1_S02_BUILD_AB", 2}, Case{"E2", "", 2}, Case{"E2", "E2_S03", 10},
                          Case{"E3", "", 10}, Case{"E3", "E3_S02_B", 13}, Case{"E5", "", 2}, Case{"E5", "E3_S02_B", 2}})
    {
        SCOPED_TRACE(std::string(c.episode) + " " + c.checkpoint);
        // The model is shared by the rows, so a checkpoint left from the row before would change
        // this one's answer.
        Model()->checkpoints.clear();
        if (*c.checkpoint != '\0')
            AddCheckpoint(c.checkpoint);
        catalogue->currentEpisode = catalogue->FindEpisodeByName(c.episode);
        const BrimorData::OutfitObject* fallback = catalogue->GetFallbackOutfit();
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->variableValue, c.outfit);
    }

    // Without a current episode the first one is made current.
    Model()->checkpoints.clear();
    catalogue->currentEpisode = nullptr;
    // The call does more than look up: with no current episode it sets the first one, E1, which is
    // why the episode number below is 1.
    ASSERT_NE(catalogue->GetFallbackOutfit(), nullptr);
    EXPECT_EQ(catalogue->GetFallbackOutfit()->variableValue, 0);
    EXPECT_EQ(catalogue->currentEpisodeNumber(), 1);

    // Without a game-state model no outfit can be told.
    m_master->m_gameStateManager->m_currentModel.reset();
    // Outfit 0 is still in the catalogue, but without the model the lookups answer null, false or
    // an empty name.
    EXPECT_EQ(catalogue->GetFallbackOutfit(), nullptr);
    EXPECT_EQ(catalogue->GetOutfitById(0), nullptr);
    EXPECT_FALSE(catalogue->HasOutfit(0));
    EXPECT_EQ(catalogue->GetOutfitItemName(0), "");
}

TEST_F(GameDataManagerOutfitsTest, BeanieInTheThirdEpisodeGivesTheHatVersion)
{
    // The bundle names of the coat and its hat version differ by the "_Hat" ending and also in
    // case, while the scarf has no such partner.
    BuildContent(Project({Episode("E1", {}), Episode("E3", {}), Outfit("Coat", 4, "quenna_du3_coat"), Outfit("CoatHat", 7, "Quenna_DU3_Coat_Hat"),
                          Outfit("Scarf", 5, "quenna_du3_scarf")}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    // One of two conditions for the hat version. The other is the episode, so the first check
    // below still gets the plain coat.
    SetVariable("e2_s02_tookbeanie", 1);

    catalogue->currentEpisode = catalogue->FindEpisodeByName("E1");
    EXPECT_EQ(catalogue->GetOutfitById(4)->nodeName, "Coat") << "only in the third episode";
    catalogue->currentEpisode = catalogue->FindEpisodeByName("E3");
    EXPECT_EQ(catalogue->GetOutfitById(4)->nodeName, "CoatHat");
    // Asking for the hat version by its own number gives it as it is.
    EXPECT_EQ(catalogue->GetOutfitById(7)->nodeName, "CoatHat");
    // The answer is null and not the plain scarf, so a number that is in the catalogue can still
    // have no outfit for the moment.
    EXPECT_EQ(catalogue->GetOutfitById(5), nullptr) << "a du3 outfit without a hat version";
    SetVariable("e2_s02_tookbeanie", 0);
    // The choice is made afresh on a call, so clearing the variable brings the plain coat back
    // while the episode stays E3.
    EXPECT_EQ(catalogue->GetOutfitById(4)->nodeName, "Coat");
}

TEST_F(GameDataManagerOutfitsTest, AvailabilityOfOutfits)
{
    BuildContent(Project({Episode("E1", {}), Outfit("Plain", 0, "quenna_plain"), Outfit("Earned", 1, "quenna_earned", false, "found_it"),
                          Outfit("Packaged", 2, "quenna_packaged", true), Outfit("Packaged_Earned", 3, "quenna_packaged_earned", true, "found_it"),
                          Outfit("Member", 4, "quenna_member", true, "", "outfit_deluxe5")}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    auto packages = std::make_unique<FakeDLCManager>();
    // The game master is about to own the manager; this raw pointer is good until the reset at the
    // end of the test.
    FakeDLCManager* registry = packages.get();
    m_master->m_dlcManager = std::move(packages);
    SetVariable("found_it", 0);

    // Outfit 0 has no condition, 1 waits for found_it, 2 needs its package and 9 is not in the
    // catalogue.
    EXPECT_TRUE(catalogue->HasOutfit(0));
    EXPECT_FALSE(catalogue->HasOutfit(1));
    EXPECT_FALSE(catalogue->HasOutfit(2));
    EXPECT_FALSE(catalogue->HasOutfit(9));
    SetVariable("found_it", 1);
    EXPECT_TRUE(catalogue->HasOutfit(1));
    // Outfit 3 has two conditions. found_it is 1 by now, but its package is not registered, and
    // one without the other is not enough.
    EXPECT_FALSE(catalogue->HasOutfit(3)) << "an uninstalled package outfit stays unavailable";
    EXPECT_FALSE(catalogue->HasOutfit(4));
    OLSManager::m_halvardAccountLinked = true;
    // Outfit 4 is marked as packaged and no package is registered for it, yet the link is enough.
    EXPECT_TRUE(catalogue->HasOutfit(4)) << "the member outfit follows the account link alone";

    BrimorTest::FakePackage package(MakeManifestEntity("pkg", DLCManifest::DLCEntry::DLCEntryType::Outfit), "pkg", "/mnt/pkg", nullptr);
    // Registers the bundle name of outfit 3. With found_it at 1 that was the last condition it
    // lacked.
    registry->AddRegisteredFilename("quenna_packaged_earned", &package);
    EXPECT_TRUE(catalogue->HasOutfit(3));
    EXPECT_EQ(catalogue->GetOutfitItemName(3), "KEY_Packaged_Earned");
    EXPECT_EQ(catalogue->GetOutfitItemName(8), "");
    // The package is a local object whose address the registry was given, so it is taken out while
    // both still exist.
    registry->UnregisterForPackage(&package);
    m_master->m_dlcManager.reset();
}

TEST_F(GameDataManagerOutfitsTest, RegisteredPackageOutfitLoadsFromItsMount)
{
    BuildContent(Project({Episode("E1", {}), Outfit("Plain", 0, "quenna_plain"), Outfit("Packaged", 1, "quenna_packaged", true)}),
                 {"quenna_plain"});
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    auto packages = std::make_unique<FakeDLCManager>();
    FakeDLCManager* registry = packages.get();
    m_master->m_dlcManager = std::move(packages);
    BrimorTest::FakePackage package(MakeManifestEntity("pkg", DLCManifest::DLCEntry::DLCEntryType::Outfit), "pkg", m_folder + "/mnt", nullptr);
    registry->AddRegisteredFilename("quenna_packaged", &package);

    SetVariable("quenna_outfit", 1);
    catalogue->SaveDataLoaded();
    ASSERT_NE(catalogue->currentCharacterAsset, nullptr);
    // For a registered package the record holds the full path, made of the mount folder, the
    // bundle name and ".bytes", and not the bare file name.
    EXPECT_EQ(catalogue->currentCharacterAsset->bundleName, m_folder + "/mnt/quenna_packaged.bytes");

    // Once the package is gone the outfit cannot be worn: the story's fallback (outfit 0 in the first
    // episode) is named instead.
    registry->UnregisterForPackage(&package);
    catalogue->SwapOutfits(0, true);
    ServeBundles(*catalogue);
    // Outfit 1 has lost its package, so the request turns to the fallback, outfit 0. The swap
    // above put exactly that one on, so there is nothing to load.
    catalogue->SwapOutfits(1, true);
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle()) << "the fallback is the outfit worn, so nothing changes";
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
    m_master->m_dlcManager.reset();
}

TEST_F(GameDataManagerOutfitsTest, StandInForAnUninstalledOutfitNeedsAThirdOutfit)
{
    // The worn outfit is 5; outfit 0, the first episode's fallback, ships in a package that is not
    // installed, so asking for it needs the stand-in (the third outfit of the list), which a list of
    // two does not have.
    BuildContent(Project({Episode("E1", {}), Outfit("Worn", 5, "quenna_worn"), Outfit("Packaged", 0, "quenna_packaged", true)}),
                 {"quenna_worn"});
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    // An empty registry, so an outfit marked as packaged counts as not installed.
    m_master->m_dlcManager = std::make_unique<FakeDLCManager>();
    SetVariable("quenna_outfit", 5);
    catalogue->SaveDataLoaded();
    ServeBundles(*catalogue);
    ASSERT_TRUE(catalogue->currentCharacterAsset->assetBundle);

    // The request is given up with the worn record untouched, so outfit 5 keeps its open bundle.
    catalogue->SwapOutfits(0, true);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 5);
    EXPECT_FALSE(catalogue->IsWaitingForCharacterBundle());
    EXPECT_TRUE(catalogue->currentCharacterAsset->assetBundle) << "the worn bundle stays on";
    EXPECT_TRUE(m_output.HasError("SwapOutfits() - no stand-in outfit for Packaged")) << m_output.Dump();
    m_master->m_dlcManager.reset();
}

TEST_F(GameDataManagerOutfitsTest, OutfitWithoutBundleIsRefused)
{
    BuildContent(Project({Episode("E1", {}), Outfit("Plain", 0, "quenna_plain"), Outfit("Empty", 1, "")}), {"quenna_plain"});
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    catalogue->SaveDataLoaded();
    ServeBundles(*catalogue);
    // The outfit is known and needs no package, so the empty bundle name is the one thing that
    // stops this swap.
    catalogue->SwapOutfits(1, true);
    EXPECT_EQ(catalogue->GetCurrentOutfitID(), 0);
    // The line names the outfit by its node name, "Empty", since there is no bundle name to show.
    // The exact list also shows that the refusal is reported once.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{c_saveSystemNotStarted, "BAIL!  Outfit bundleName is invalid: Empty"}));
}
