/*
 * Builds game content on disk, boots the game on it through the shared fixture, and checks what
 * GameDataManager makes of the result. Two inputs drive the tests, the catalogue script and the
 * save notice, which can arrive in either order, and much of the manager's work waits until both
 * are in. Episode states live in the model that Model() returns, so tests change records there and
 * then look at what the manager picks as current episode and menu. The second fixture swaps in a
 * fake package manager once the game is up, to see which file names an installed package
 * registers. Fixture journals record calls, errors and mounts, so order and repeats can be checked
 * too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/data/ProjectObject.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/DLCManifest.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "screens/CustomizationWindow.h"
#include "storydata/AchivemementObject.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelObject.h"
#include "storydata/MenuLevelObject.h"
#include "storydata/OutfitObject.h"
#include "storydata/SceneProject.h"
#include "storydata/SongObject.h"
#include "storydata/VideoObject.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "tests/game/content/FakeContentPackages.h"

using namespace BrimorTest;
using namespace BrimorTest::CatalogueText;
using eState = EpisodePlaythroughModel::eEpisodePlayState;
using eLoadedState = GameDataManager::eLoadedState;
using DLCEntryType = DLCManifest::DLCEntry::DLCEntryType;

namespace {

// Keeps the order of the records, so comparing the result with a literal list checks content and
// order at once. Each pointer is dereferenced unchecked: the list must hold no null.
std::vector<std::string> Names(const auto& records)
{
    std::vector<std::string> names;
    for (const auto* record : records)
        names.push_back(record->nodeName);
    return names;
}

}  // namespace

// Adds nothing to the shared fixture. The separate type keeps these tests apart from the package
// tests, which need their own teardown.
class GameDataManagerTest : public CatalogueFixture
{
};

// The wardrobe's floating label takes an outfit's name key with no sheet of its own, so it reads the
// global sheet: every outfit of the sample's catalogue, and the bonus group, has its name there in
// every language the sample ships, whatever episode's sheets are loaded.
TEST_F(GameDataManagerTest, EveryOutfitNameTheWardrobeLabelShowsIsInTheGlobalSheet)
{
    BuildSampleContent();
    GameDataManager* catalogue = Start();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_FALSE(catalogue->outfits().empty());
    // The group's key belongs to no outfit record, so it is put in by hand ahead of the keys
    // gathered from the catalogue.
    std::vector<std::string> keys{std::string(CustomizationWindow::c_dlcOutfitGroupNameKey)};
    for (const BrimorData::OutfitObject* outfit : catalogue->outfits())
        keys.push_back(catalogue->GetOutfitItemName(outfit->variableValue));
    for (const char* language : {"EN", "DE"})
    {
        // Loaded sheets are static state. Without this reset a key absent from DE could still be
        // answered by the text loaded for EN in the round before.
        OmbrelLanguage::ResetForTests();
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/StreamingAssets/Localization/" + language + "/global.lsb", bytes));
        std::string failure;
        ASSERT_TRUE(OmbrelLanguage::LanguageSheetLoaded(bytes, OmbrelLanguage::c_globalSheetName, failure)) << failure;
        for (const std::string& key : keys)
        {
            const std::string* text = OmbrelLanguage::Find(key, "");
            // Text equal to its own key counts as missing, because the player would then see the
            // raw key on the label.
            EXPECT_TRUE(text != nullptr && !text->empty() && *text != key) << language << " has no name for " << key;
        }
    }
    // Leaves no sheet behind in the static language state for whichever test runs next.
    OmbrelLanguage::ResetForTests();
}

TEST_F(GameDataManagerTest, SampleCatalogueLoadsThroughTheScrambledScript)
{
    BuildSampleContent();
    // The shipped script is scrambled: it does not read as text.
    std::ifstream shipped(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // An empty string would also give npos in the search below, so a file that could not be read
    // has to be ruled out first.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("EpisodeObject"), std::string::npos);

    GameDataManager* catalogue = Start();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    ASSERT_TRUE(catalogue->AreEpisodesLoaded());
    ASSERT_NE(catalogue->episodeData(), nullptr);
    EXPECT_EQ(catalogue->loadedState(), eLoadedState::kNotLoaded) << "no save data yet";

    // Asserted rather than expected, since the front() and back() calls below are undefined on an
    // empty list.
    ASSERT_EQ(Names(catalogue->episodes()), (std::vector<std::string>{"E1", "E2", "E4"}));
    // The bonus episode's one level is at the Backyard.
    const BrimorData::EpisodeObject* bonus = catalogue->episodes().back();
    // The bonus episode is third in the list but has number 4, so an episode's number can't be
    // taken from its position.
    EXPECT_EQ(bonus->episodeNumber(), 4);
    ASSERT_EQ(Names(bonus->levels), (std::vector<std::string>{"E4_S01_A"}));
    EXPECT_EQ(bonus->levels.front()->location, BrimorData::LevelObject::eLocation::Backyard);
    BrimorData::EpisodeObject* e1 = catalogue->episodes().front();
    EXPECT_EQ(catalogue->currentEpisode, e1);
    EXPECT_EQ(catalogue->currentEpisodeNumber(), 1);
    ASSERT_EQ(Names(e1->levels), (std::vector<std::string>{"E1_S01_A", "E1_S02_A"}));
    ASSERT_NE(e1->initialMenu, nullptr);
    ASSERT_NE(e1->finishedEpisodeMenu, nullptr);
    EXPECT_EQ(e1->initialMenu->nodeName, "Menu_E1_Harbour");
    EXPECT_EQ(e1->finishedEpisodeMenu->nodeName, "Menu_E1_Dusk");

    const BrimorData::LevelObject& first = *e1->levels.front();
    ASSERT_NE(first.loadLevel, nullptr);
    // Bundle names are the level's node name in lower case plus a suffix: E1_S01_A gives
    // e1_s01_a.bytes and e1_s01_a_loc.bytes. The project path below keeps the original letter
    // case.
    EXPECT_EQ(first.loadLevel->BundleFilename, "e1_s01_a.bytes");
    EXPECT_EQ(first.loadLevel->BundleLocFilename, "e1_s01_a_loc.bytes");
    EXPECT_EQ(first.loadLevel->ProjectFilename, QuorvEngine::Application::streamingAssetsPath() +
                                                    "/Prototype/E1_S01_A/Cinematics/E1/S01/E1_S01_A/E1_S01_A.dpf_ex.txt");
    EXPECT_TRUE(first.loadLevel->fullyPathed());
    EXPECT_EQ(first.loadLevel->m_graffitiVariables, (std::vector<std::string>{"E1_S01_A_Graffiti_Gull", "E1_S01_A_Graffiti_Anchor"}));
    // The episode's sheet comes first, then the level's own, both in lower case.
    EXPECT_EQ(first.loadLevel->m_localizationSheets, (std::vector<std::string>{"e1", "e1_s01_a"}));

    EXPECT_EQ(Names(catalogue->outfits()), (std::vector<std::string>{"Outfit_Raincoat", "Outfit_Overalls", "Outfit_FerryJacket"}));
    EXPECT_EQ(Names(catalogue->songs()), (std::vector<std::string>{"Song_TideWaltz", "Song_LanternLullaby", "Song_NetMendersReel"}));
    EXPECT_EQ(Names(catalogue->achievements()), (std::vector<std::string>{"Achievement_RopeWornThrough", "Achievement_EndOfEpisode1"}));
    EXPECT_EQ(Names(catalogue->GetVideoData()), std::vector<std::string>{"Video_BuildingTheHarbour"});

    // The default animation set is asked for at start and arrives on a later frame, after the key art
    // the catalogue's records asked for while loading (the loader serves one bundle at a time).
    ASSERT_NE(catalogue->defaultAnimSet, nullptr);
    // Stops as soon as the bundle is there. The limit of 60 frames turns a load that never
    // finishes into a failed check below instead of an endless loop.
    for (int32_t frame = 0; frame < 60 && !catalogue->defaultAnimSet->assetBundle; ++frame)
        Frames(1);
    EXPECT_EQ(catalogue->defaultAnimSet->bundleName, "defaultcharanimset.bytes");
    EXPECT_TRUE(catalogue->defaultAnimSet->assetBundle);
    EXPECT_TRUE(catalogue->defaultAnimSet->instantiated);
}

TEST_F(GameDataManagerTest, LookupsOfTheSampleCatalogue)
{
    BuildSampleContent();
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    BrimorData::EpisodeObject* e1 = catalogue->episodes().front();

    // Episode names match in any letter case. An empty name and an unknown one both give null.
    EXPECT_EQ(catalogue->FindEpisodeByName("e1"), e1);
    EXPECT_EQ(catalogue->FindEpisodeByName(""), nullptr);
    EXPECT_EQ(catalogue->FindEpisodeByName("E3"), nullptr);
    EXPECT_EQ(catalogue->GetEpisodeKeyFromName("e1"), "EPISODE_E1_TITLE");
    // The key lookups answer an unknown name with an empty string, unlike the object lookups,
    // which give null.
    EXPECT_EQ(catalogue->GetEpisodeKeyFromName("E9"), "");
    EXPECT_EQ(catalogue->GetSceneKeyFromEpisodeAndName("E1", "e1_s02_a"), "SCENE_E1_S02_A_TITLE");
    EXPECT_EQ(catalogue->GetSceneKeyFromEpisodeAndName("E1", "E1_S09_A"), "");

    // Level keys are the lower-cased node names; any letter case finds them.
    LoadLevel* second = catalogue->GetLevel("E1_S02_A");
    ASSERT_NE(second, nullptr);
    // GetLevel hands out a plain pointer to the descriptor that the level object owns, so callers
    // must not delete it.
    EXPECT_EQ(second, e1->levels[1]->loadLevel.get());
    EXPECT_EQ(catalogue->GetLevelObjectFromLoadLevel(second), e1->levels[1]);
    // This descriptor belongs to no level of the catalogue, so there is no level object to lead
    // back to.
    LoadLevel stranger("other.bytes", "other_loc.bytes", false);
    EXPECT_EQ(catalogue->GetLevelObjectFromLoadLevel(&stranger), nullptr);
    EXPECT_EQ(catalogue->GetLevel(""), nullptr);
    EXPECT_EQ(catalogue->GetLevel("nowhere"), nullptr);

    EXPECT_EQ(catalogue->GetCurrentSceneName(), std::nullopt);
    catalogue->SetCurrentScene("e1_s01_A");
    EXPECT_EQ(catalogue->currentScene, e1->levels[0]);
    catalogue->SetCurrentScene("nowhere");
    EXPECT_EQ(catalogue->currentScene, e1->levels[0]) << "an unknown key changes nothing";
    // The name comes back in lower case, although the scene was set as e1_s01_A and its node is
    // called E1_S01_A.
    EXPECT_EQ(catalogue->GetCurrentSceneName(), "e1_s01_a");

    // Without a current scene the name comes from the level in play.
    catalogue->currentScene = nullptr;
    PlotloomData::SceneProject project;
    // The level in play is named by the scene project in its list, in lower case: E1_S02_A_Main is
    // reported as e1_s02_a_main.
    project.nodeName = "E1_S02_A_Main";
    LoadLevel playing;
    playing.m_sceneProjects.push_back(&project);
    m_master->m_levelManager->m_currentlyLoadedLevel = &playing;
    EXPECT_EQ(catalogue->GetCurrentSceneName(), "e1_s02_a_main");
    // The level in play is a local of this test. The pointer has to be cleared before the body
    // ends, or the level manager would keep the address of a destroyed object into teardown.
    m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;

    // With no current episode the number is -1, and even a level key that exists in the catalogue
    // finds nothing.
    catalogue->currentEpisode = nullptr;
    EXPECT_EQ(catalogue->currentEpisodeNumber(), -1);
    EXPECT_EQ(catalogue->GetLevel("e1_s01_a"), nullptr);
}

TEST_F(GameDataManagerTest, SaveDataBeforeTheCatalogueIsReplayedOnceBothAreIn)
{
    BuildSampleContent();
    // Boot stops before the start step, which leaves room to send the save notice first. The
    // Frames(1) call further down runs that step.
    m_master = Boot();
    ASSERT_NE(m_master, nullptr);
    GameDataManager& catalogue = *m_master->m_gameDataManager;
    int32_t raised = 0;
    GameDataManager::OnSaveDataLoaded.Subscribe([&raised] { ++raised; });

    // A save that arrives before the start step: nothing is applied yet.
    catalogue.SaveDataLoaded();
    EXPECT_TRUE(catalogue.waitingForEpisodeLoad());
    EXPECT_FALSE(catalogue.gameDataLoaded());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(m_calls.Has("GameStateManager.LoadAndReconcileEbbmarkData"));

    // The start step reads the game state (whose model asks for its ignore list) and then the
    // catalogue, which completes both waiting requests.
    Frames(1);
    EXPECT_FALSE(catalogue.waitingForEpisodeLoad());
    EXPECT_FALSE(catalogue.waitingForGraffitiLoad());
    EXPECT_TRUE(catalogue.gameDataLoaded());
    EXPECT_EQ(catalogue.loadedState(), eLoadedState::kCriticalDataLoaded);
    EXPECT_TRUE(catalogue.CheckLoadedStates());
    // The event is raised when the waiting notice is replayed, not when the save came in, and just
    // once for the one notice.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m_calls.Count("GameStateManager.LoadAndReconcileEbbmarkData"), 1u);
    EXPECT_EQ(Model()->GetEpisodeStateByName("E1"), eState::kNotPlayed);
    // Names are gathered in episode and level order and put in lower case: two from E1_S01_A, then
    // one from E1_S02_A.
    EXPECT_EQ(IgnoreListNames(),
              (std::vector<std::string>{"e1_s01_a_graffiti_gull", "e1_s01_a_graffiti_anchor", "e1_s02_a_graffiti_lantern"}));
    // The save's outfit (number 0) is put on and its bundle asked for.
    ASSERT_NE(catalogue.currentOutfitObject, nullptr);
    EXPECT_EQ(catalogue.currentOutfitObject->nodeName, "Outfit_Raincoat");
    EXPECT_TRUE(m_calls.Has("GameDataManager.LoadCurrentMenu Menu_E1_Harbour"));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(GameDataManagerTest, EpisodesMissingFromTheSaveBecomeUnavailableButTheFirstIsPlayable)
{
    BuildContent(Project({Episode("E1", {Level("E1_S01")}), Episode("E2", {Level("E2_S01")}), Episode("E3", {Level("E3_S01")})}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());

    // A save that knows only the second episode, which is in progress.
    Model()->episodes.clear();
    // E1 and E3 are left without a record on purpose. Being first in the catalogue makes E1
    // playable, while E3 has to come out unavailable.
    AddEpisodeRecord("E2", eState::kInProgress);
    catalogue->SaveDataLoaded();

    EXPECT_EQ(Model()->GetEpisodeStateByName("E1"), eState::kNotPlayed);
    EXPECT_EQ(Model()->GetEpisodeStateByName("E2"), eState::kInProgress);
    EXPECT_EQ(Model()->GetEpisodeStateByName("E3"), eState::kUnavailable);
    // One record went in and two were added, so E2's own record was kept and not doubled.
    EXPECT_EQ(Model()->episodes.size(), 3u) << "each episode has one record";
    ASSERT_NE(catalogue->currentEpisode, nullptr);
    EXPECT_EQ(catalogue->currentEpisode->nodeName, "E2") << "the episode in progress is the current one";

    // The menu follows the episode's state.
    ASSERT_NE(catalogue->GetCurrentMenuLevelObject(), nullptr);
    EXPECT_EQ(catalogue->GetCurrentMenuLevelObject()->nodeName, "E2_Start");
    // Changing the model alone is enough: GetCurrentMenuLevelObject works from the episode's
    // present state, so the answer moves from E2_Start to E2_End without a new save notice.
    Model()->SetEpisodeStateByName("E2", eState::kFinished);
    EXPECT_EQ(catalogue->GetCurrentMenuLevelObject()->nodeName, "E2_End");
    // The menu asked for when the save came in stays the one in use until another is loaded.
    ASSERT_NE(catalogue->GetMenu(), nullptr);
    EXPECT_EQ(catalogue->GetMenu()->nodeName, "E2_Start");

    // A second save notice adds nothing twice.
    catalogue->SaveDataLoaded();
    EXPECT_EQ(Model()->episodes.size(), 3u);
}

TEST_F(GameDataManagerTest, GraffitiIgnoreListIsRebuiltFromEveryLevel)
{
    BuildContent(Project({Episode("E1", {Level("E1_S01", {Graffiti("Gull"), Graffiti("Anchor")}), Level("E1_S02")}),
                          Episode("E2", {Level("E2_S01", {Graffiti("Lantern"), Graffiti("Unknown_To_The_Story")})})}));
    GameDataManager* catalogue = Start();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    // Gives the model three of the four graffiti names. The fourth, Unknown_To_The_Story, stays
    // undefined so that it has to drop out of the list.
    for (const char* name : {"gull", "anchor", "lantern"})
        SetVariable(name, 0);
    catalogue->InitIgnoreList();
    // The second call shows that the list is replaced and not appended to: three names remain, not
    // six.
    catalogue->InitIgnoreList();
    // The model keeps only the variables it has, each once.
    EXPECT_EQ(IgnoreListNames(), (std::vector<std::string>{"gull", "anchor", "lantern"}));
    // A level without graffiti still hands its descriptor one empty name.
    EXPECT_EQ(catalogue->episodes()[0]->levels[1]->loadLevel->m_graffitiVariables, std::vector<std::string>{""});
}

TEST_F(GameDataManagerTest, MissingOrWrongCatalogueLeavesItEmptyAndSaveNoticesWaiting)
{
    // One faulty catalogue script. An empty text means that the file is absent; an empty error
    // means that some error must be reported but its wording is left open.
    struct Case
    {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"missing", "", "Error in GameDataManager - Unabled to load file "},
        {"not a scene project", R"({"$type":"DataEditor.ProjectObject","uniqueId":"p","nodeName":"GameData"})", "not a scene project"},
        {"not JSON", "this is not a catalogue", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The missing case still builds a valid, empty project, so that the script file is the one
        // thing taken away from otherwise complete content.
        BuildContent(c.text.empty() ? Project({}) : c.text);
        if (c.text.empty())
            std::filesystem::remove(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes");
        // Drops what building the content or an earlier case reported, so the error checks below
        // see this start alone.
        m_output.Clear();
        GameDataManager* catalogue = Start();
        ASSERT_NE(catalogue, nullptr);
        EXPECT_FALSE(catalogue->AreEpisodesLoaded());
        EXPECT_EQ(catalogue->episodeData(), nullptr);
        EXPECT_FALSE(m_output.Errors().empty());
        if (*c.error != '\0')
        {
            EXPECT_TRUE(m_output.HasError(c.error)) << m_output.Dump();
        }
        catalogue->SaveDataLoaded();
        // The notice is kept waiting and not dropped or applied, because there are no episodes to
        // match the save against.
        EXPECT_TRUE(catalogue->waitingForEpisodeLoad());
        EXPECT_FALSE(catalogue->gameDataLoaded());
        // With no catalogue the lookups give null or nullopt, so callers have to be ready for an
        // empty answer.
        EXPECT_EQ(catalogue->FindEpisodeByName(), nullptr);
        EXPECT_EQ(catalogue->GetCurrentMenuLevelObject(), nullptr);
        EXPECT_EQ(catalogue->GetCurrentSceneName(), std::nullopt);
        // Each case starts a game of its own, so this one's master goes, and a frame runs, before
        // the next content is built.
        QuorvEngine::DestroyImmediate(m_master->entity());
        Frames(1);
    }
}

TEST_F(GameDataManagerTest, DataScriptsReadPlainAndScrambled)
{
    BuildSampleContent();
    const std::string plain = m_folder + "/plain.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is fully
    // written before the next line reads it.
    std::ofstream(plain) << R"({"$type":"DataEditor.ProjectObject","uniqueId":"plain-project","nodeName":"Plain"})";
    EXPECT_EQ(GameDataManager::LoadDataFile(plain).value_or(""),
              R"({"$type":"DataEditor.ProjectObject","uniqueId":"plain-project","nodeName":"Plain"})");
    // The caller owns the project. Passing false here leaves m_isDataProject false on the result.
    std::unique_ptr<DataEditor::ProjectObject> project = GameDataManager::LoadDataProject(plain, false);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(project->m_isDataProject);

    const std::optional<std::string> initial =
        GameDataManager::LoadDataFile(QuorvEngine::Application::streamingAssetsPath() + "/Data/InitialData.et.bytes");
    ASSERT_TRUE(initial.has_value());
    // A quoted name found in the returned text shows that the scrambled file came back as readable
    // JSON.
    EXPECT_NE(initial->find("\"StoryExport\""), std::string::npos);

    m_output.Clear();
    EXPECT_EQ(GameDataManager::LoadDataFile(m_folder + "/none.et.bytes"), std::nullopt);
    EXPECT_EQ(GameDataManager::LoadDataProject(m_folder + "/none.txt", true), nullptr);
    // Comparing the whole list shows that each failed call reports one error, in call order, and
    // that the project loader adds no second message of its own.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"Error in GameDataManager - Unabled to load file " + m_folder + "/none.et.bytes",
                                                           "Error in GameDataManager - Unabled to load file " + m_folder + "/none.txt"}));
}

// ---------------------------------------------------------------------------------- installed packages

class GameDataManagerPackagesTest : public CatalogueFixture
{
protected:
    // Starts a game whose E2 has two levels with a common name prefix, so that a short entry text
    // can fit both. The fake package manager goes in after the start, so the start itself runs
    // without it.
    GameDataManager* StartWithPackages()
    {
        BuildContent(Project({Episode("E1", {Level("E1_S01_Harbour")}), Episode("E2", {Level("E2_S01_Ferry"), Level("E2_S02_Lighthouse")}),
                              Episode("E3", {Level("E3_S01_Quay")}), Outfit("Outfit_Plain", 0, "quenna_plain"),
                              Outfit("Outfit_Festival", 1, "Quenna_Festival", true)}));
        GameDataManager* catalogue = Start();
        auto packages = std::make_unique<FakeDLCManager>();
        // The plain pointer must be taken before the move, which leaves the local unique_ptr null.
        m_dlc = packages.get();
        m_master->m_dlcManager = std::move(packages);
        return catalogue;
    }

    // Makes a package whose manifest names the target and lists the entries. The target also sets
    // the file and mount path: E2 gives E2.pkg and /mounted/E2. The fixture owns the package; the
    // returned pointer stays good until teardown, even as m_packages grows, because the vector
    // moves only the unique_ptrs.
    DLCManagerBase::DLCPackageInfo* Package(const std::string& target, DLCEntryType kind, const std::vector<DLCManifest::DLCEntry>& entries)
    {
        QuorvEngine::Entity* entity = MakeManifestEntity(target, kind);
        entity->GetComponent<DLCManifest>()->m_DLCEntries = entries;
        m_packages.push_back(std::make_unique<FakePackage>(entity, target + ".pkg", "/mounted/" + target, &m_journal));
        return m_packages.back().get();
    }

    void TearDown() override
    {
        // The package manager goes first, while the packages it worked with still exist. The null
        // check covers a test whose boot failed.
        if (m_master != nullptr)
            m_master->m_dlcManager.reset();
        // Packages hold a pointer to m_journal, which is declared after m_packages and so would be
        // destroyed before it. Clearing here lets them go while the journal is still alive.
        m_packages.clear();
        CatalogueFixture::TearDown();
    }

    // Not owned; the master owns the manager. It is set by StartWithPackages alone, so it stays
    // null in a test that boots the game directly.
    FakeDLCManager* m_dlc = nullptr;
    std::vector<std::unique_ptr<FakePackage>> m_packages;
    std::vector<std::string> m_journal;
};

TEST_F(GameDataManagerPackagesTest, PackagesAreRefusedUntilCatalogueAndSaveAreIn)
{
    BuildSampleContent();
    m_master = Boot();
    ASSERT_NE(m_master, nullptr);
    GameDataManager& catalogue = *m_master->m_gameDataManager;
    // The same package is offered three times below. It has no entries, so its mount is the one
    // thing the accepted offer leaves in the journal.
    DLCManagerBase::DLCPackageInfo* package = Package("E1", DLCEntryType::Episode, {});

    EXPECT_FALSE(catalogue.OnDLCInstalled({package})) << "nothing is in yet";
    Frames(1);
    ASSERT_TRUE(catalogue.AreEpisodesLoaded());
    EXPECT_FALSE(catalogue.OnDLCInstalled({package})) << "the catalogue is in, the save is not";
    EXPECT_TRUE(m_journal.empty()) << "a refused package is left alone";
    catalogue.SaveDataLoaded();
    EXPECT_TRUE(catalogue.OnDLCInstalled({package}));
    EXPECT_EQ(m_journal, std::vector<std::string>{"mount E1.pkg"});
}

TEST_F(GameDataManagerPackagesTest, EpisodePackageOpensAnUnavailableEpisodeAndRegistersItsFiles)
{
    GameDataManager* catalogue = StartWithPackages();
    ASSERT_TRUE(catalogue != nullptr && catalogue->AreEpisodesLoaded());
    // With its record gone, E2 turns unavailable when the save comes in, which is the state the
    // package has to lift.
    Model()->episodes.clear();
    AddEpisodeRecord("E3", eState::kInProgress);
    catalogue->SaveDataLoaded();
    ASSERT_EQ(Model()->GetEpisodeStateByName("E2"), eState::kUnavailable);

    using Entry = DLCManifest::DLCEntry;
    ASSERT_TRUE(catalogue->OnDLCInstalled({
        // The level match ignores letter case and takes the first level whose bundle holds the text.
        Package("E2", DLCEntryType::Episode,
                {Entry{DLCEntryType::Level, "E2_S0"}, Entry{DLCEntryType::LevelLoc, "S02_LIGHTHOUSE"},
                 Entry{DLCEntryType::Outfit, "festival"}, Entry{DLCEntryType::Video, "Making_Of"}, Entry{DLCEntryType::Episode, "E2"}}),
        // The episode match of the package entry counts letter case.
        Package("e3", DLCEntryType::Episode, {Entry{DLCEntryType::Level, "e3_s01"}}),
        Package("E3", DLCEntryType::Episode, {Entry{DLCEntryType::Level, "e3_s01"}}),
    }));

    EXPECT_EQ(Model()->GetEpisodeStateByName("E2"), eState::kNotPlayed);
    EXPECT_EQ(Model()->GetEpisodeStateByName("E3"), eState::kInProgress) << "an episode in progress stays so";
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("e2_s01_ferry.bytes"));
    // The text E2_S0 fits the bundles of both E2 levels, yet only the first, e2_s01_ferry, is
    // registered.
    EXPECT_FALSE(m_dlc->ValidateRegisteredName("e2_s02_lighthouse.bytes"));
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("e2_s02_lighthouse_loc.bytes"));
    // The entry says just festival, which is found inside Quenna_Festival despite the capital
    // letter.
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("Quenna_Festival"));
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("making_of"));
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("e3_s01_quay.bytes"));
    // Packages e3 and E3 both list this level, so the mount path is what tells which of them
    // registered it.
    EXPECT_EQ(m_dlc->MountPackageFromName("e3_s01_quay.bytes"), "/mounted/E3") << "registered by the package that names E3 exactly";
    EXPECT_EQ(m_journal.front(), "mount E2.pkg");
}

TEST_F(GameDataManagerPackagesTest, DebugAndMixTapePackagesNeedNoEpisode)
{
    GameDataManager* catalogue = StartWithPackages();
    ASSERT_NE(catalogue, nullptr);
    catalogue->SaveDataLoaded();
    using Entry = DLCManifest::DLCEntry;
    DLCManagerBase::DLCPackageInfo* broken = Package("Broken", DLCEntryType::Episode, {Entry{DLCEntryType::Video, "never"}});
    // Destroys the entity that carries the manifest, while the package object itself stays alive
    // in m_packages.
    QuorvEngine::DestroyImmediate(broken->Manifest->entity());
    // The null and the broken package come first, so the checks below also show that they are
    // passed over without ending the loop or failing the call.
    ASSERT_TRUE(catalogue->OnDLCInstalled({
        nullptr,
        broken,
        Package("Debug", DLCEntryType::Debug, {}),
        Package("Tape", DLCEntryType::MixTape,
                {Entry{DLCEntryType::Level, "harnet_house"}, Entry{DLCEntryType::LevelLoc, "house_loc"}, Entry{DLCEntryType::CueSheet, "Tape_Songs"}}),
    }));
    // The package's kind alone sets this flag, as its entry list is empty.
    EXPECT_TRUE(m_master->HasDebugPackage);
    // A part of the name is enough here as well: harnet_house leads to zenjuke_harnet_house.bytes,
    // and house_loc to zenjuke_harnet_house_loc.bytes.
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("zenjuke_harnet_house.bytes"));
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("zenjuke_harnet_house_loc.bytes"));
    EXPECT_TRUE(m_dlc->ValidateRegisteredName("tape_songs"));
    EXPECT_FALSE(m_dlc->ValidateRegisteredName("never")) << "a package without a manifest is skipped";
}
