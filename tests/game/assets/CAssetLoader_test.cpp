/*
 * Exercises the asset loader from request to release. Each test prepares files, calls LoadAsset,
 * lets ServeAll run the frames in which the queue is worked off, and compares the noted deliveries
 * with the loader's cache and messages. Requests by name share a cached, counted handle and search
 * the content folders, while full-path requests read one given file. The tests also cover queue
 * order, failures, scene bundles, restart and quitting. In the calls, the fourth argument asks for
 * priority and the fifth marks a full path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/assets/SceneManager.h"
#include "foundation/files/Encrypto.h"
#include "game/assets/CAssetLoader.h"
#include "game/content/MobileContentManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/game/assets/AssetLoaderFixture.h"

using namespace QuorvEngine;

namespace {

// The key is a path inside the bundle; the object is later found as plain "Chair", without folder
// or extension.
const std::map<std::string, std::string> c_propsBundle = {{"Props/Chair.txt", "chair"}};

}  // namespace

using CAssetLoaderTest = BrimorTest::AssetLoaderFixture;

// Each answered request adds one reference, so the count goes 0, 1, 2 on loading and needs two
// Unload calls to come back to 0.
TEST_F(CAssetLoaderTest, TwoRequestsForOneBundleShareOneOpenedHandleThatTakesTwoUnloads)
{
    WriteBundle(Persistent("Props.bytes"), c_propsBundle);
    // Neither request has been served when the second is queued, so this also covers sharing
    // between waiting requests.
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    EXPECT_TRUE(m_delivered.empty()) << "answers come on a later frame";
    ServeAll();

    ASSERT_EQ(m_delivered.size(), 2u);
    CLoadedAsset* handle = m_delivered[0];
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(m_delivered[1], handle);
    EXPECT_EQ(handle->RefCount(), 2);
    size_t opens = 0;
    // The loader logs a line for each bundle it opens, so counting that line tells a shared handle
    // from a second opening.
    for (const std::string& message : m_output.Infos())
        opens += message == "Loading Downloaded bundle Props from " + Persistent("Props.bytes") ? 1 : 0;
    EXPECT_EQ(opens, 1u) << m_output.Dump();
    EXPECT_TRUE(handle->FindLoadedSubAsset("Chair")) << "the bundle's objects were indexed";
    EXPECT_EQ(m_loader->CachedAsset("Props"), handle);

    m_loader->Unload(handle);
    // One holder remains, so the bundle must stay cached; dropping it here would pull it from
    // under the other requester.
    EXPECT_EQ(handle->RefCount(), 1);
    EXPECT_EQ(m_loader->CachedAsset("Props"), handle);
    m_loader->Unload(handle);
    EXPECT_EQ(m_loader->CachedAsset("Props"), nullptr);
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
    // The pointer can still be read after the last release because the handle returns to a pool
    // instead of being deleted.
    EXPECT_TRUE(handle->m_assetPathStr.empty());

    // A third release is refused: the handle must not go back into the pool twice, or two later
    // requests would be handed the same handle.
    m_loader->Unload(handle);
    EXPECT_TRUE(m_output.HasError("CAssetLoader.Unload:")) << m_output.Dump();
    const std::string first = Path("first.json");
    const std::string second = Path("second.json");
    WriteFile(first, "{}");
    WriteFile(second, "{}");
    m_delivered.clear();
    // Two requests that are alive together take two handles from the pool, which would show up a
    // handle stored there twice.
    m_loader->LoadAsset(first, Note(false), {}, false, true, true);
    m_loader->LoadAsset(second, Note(false), {}, false, true, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 2u);
    EXPECT_NE(m_delivered[0], m_delivered[1]);
    EXPECT_EQ(m_delivered[0]->m_assetPathStr, first);
    EXPECT_EQ(m_delivered[1]->m_assetPathStr, second);
}

// The last release must drop the cache entry along with the bundle; a stale entry would answer the
// second request with a closed one.
TEST_F(CAssetLoaderTest, AReleasedBundleIsOpenedAnewByTheNextRequest)
{
    WriteBundle(Packaged("Props.bytes"), c_propsBundle);
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    m_loader->Unload(m_delivered[0]);
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 2u);
    EXPECT_EQ(m_delivered[1]->RefCount(), 1);
    size_t opens = 0;
    // The packaged copy is announced with the same words as a persistent one, so the path in the
    // line shows which was opened.
    for (const std::string& message : m_output.Infos())
        opens += message == "Loading Downloaded bundle Props from " + Packaged("Props.bytes") ? 1 : 0;
    EXPECT_EQ(opens, 2u) << m_output.Dump();
}

TEST_F(CAssetLoaderTest, PriorityRequestsAreServedNextTheLatestFirst)
{
    // No file bears these names, but a request by name is still answered with a handle that
    // carries its path, which is enough to see the order.
    for (int32_t i = 0; i < 10; ++i)
        m_loader->LoadAsset("Ordinary" + std::to_string(i), Note(), {}, false, false, true);
    // The first request is in service already; these two go to the front of the waiting ones.
    m_loader->LoadAsset("UrgentA", Note(), {}, true, false, true);
    // Each priority request goes to the very front, so B, queued after A, is served before it.
    m_loader->LoadAsset("UrgentB", Note(), {}, true, false, true);
    ServeAll();

    std::vector<std::string> expected = {"Ordinary0", "UrgentB", "UrgentA"};
    for (int32_t i = 1; i < 10; ++i)
        expected.push_back("Ordinary" + std::to_string(i));
    EXPECT_EQ(m_deliveredPaths, expected);
}

// The search order is ".pbl", then ".pbl.bytes", then the text file itself, and only the last of
// these is reported as an error.
TEST_F(CAssetLoaderTest, ATextProjectIsServedFromItsPblTwinWhenThereIsOne)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string served;
        bool reported;
    };
    const Case cases[] = {
        {{"Story.txt", "Story.pbl", "Story.pbl.bytes"}, "Story.pbl", false},
        {{"Story.txt", "Story.pbl.bytes"}, "Story.pbl.bytes", false},
        {{"Story.txt"}, "Story.txt", true},
    };
    for (const Case& c : cases)
    {
        // The reference's offset in the array is the case's index, so the folders are twins0 to
        // twins2 and no case sees another's files. The loop variable must stay a reference for
        // this.
        const std::string folder = Path("twins" + std::to_string(&c - cases));
        for (const std::string& file : c.files)
            WriteFile(folder + "/" + file, "{}");
        // Messages and paths pile up across cases, and an earlier report would otherwise count for
        // a later one.
        m_output.Clear();
        m_deliveredPaths.clear();
        m_loader->LoadAsset(folder + "/Story.txt", Note(), {}, false, true, true);
        ServeAll();
        EXPECT_EQ(m_deliveredPaths, std::vector<std::string>{folder + "/" + c.served});
        EXPECT_EQ(m_output.HasError("Could not find pbl version of file " + folder + "/Story.txt"), c.reported) << m_output.Dump();
    }
}

// Unlike a name that is found nowhere, a missing full path yields a null handle, so callers must
// check for null before using it.
TEST_F(CAssetLoaderTest, AMissingFullPathIsReportedAndAnsweredWithNoHandle)
{
    const std::string missing = Path("nowhere/Story.pbl");
    m_loader->LoadAsset(missing, Note(), {}, false, true, true);
    ServeAll();
    EXPECT_EQ(m_deliveredPaths, std::vector<std::string>{"none"});
    EXPECT_TRUE(m_output.HasError("Couldn't find specified file: " + missing)) << m_output.Dump();
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
}

// The file name decides the form: ".pbl" gives raw bytes, ".json" plain text, and ".et.bytes" text
// that is unscrambled first.
TEST_F(CAssetLoaderTest, FullPathFilesAreReadAsBytesTextOrUnscrambledTextAndNeverCached)
{
    const std::string pbl = Path("data/Story.pbl");
    const std::string text = Path("data/Story.json");
    const std::string scrambled = Path("data/GameData.et.bytes");
    WriteFile(pbl, "PBL");
    WriteFile(text, "{\"a\":1}");
    std::vector<uint8_t> bytes = {'h', 'i', '!'};
    // Scrambles the vector in place, so what is written below is no longer "hi!" and the loader
    // has to undo it.
    Encrypto::EncryptoIt(bytes);
    WriteFile(scrambled, std::string(bytes.begin(), bytes.end()));

    m_loader->LoadAsset(pbl, Note(), {}, false, true, true);
    m_loader->LoadAsset(pbl, Note(), {}, false, true, true);
    m_loader->LoadAsset(text, Note(), {}, false, true, true);
    m_loader->LoadAsset(scrambled, Note(), {}, false, true, true);
    ServeAll();

    ASSERT_EQ(m_delivered.size(), 4u);
    EXPECT_NE(m_delivered[0], m_delivered[1]) << "a PBL file is read once per request";
    // std::get throws if the variant holds another kind, so these lines check the form as well as
    // the contents.
    EXPECT_EQ(std::get<std::vector<uint8_t>>(m_delivered[0]->m_asset), (std::vector<uint8_t>{'P', 'B', 'L'}));
    EXPECT_EQ(std::get<std::string>(m_delivered[2]->m_asset), "{\"a\":1}");
    EXPECT_EQ(std::get<std::string>(m_delivered[3]->m_asset), "hi!");
    EXPECT_TRUE(m_delivered[3]->m_fullyPathed);
    EXPECT_EQ(m_loader->CachedAsset("Story.pbl"), nullptr);
    EXPECT_EQ(m_loader->CachedAsset("Story.json"), nullptr);
}

// Both files reduce to the cache name "Props", so a release that cleared the cache by name alone
// would throw out the wrong handle.
TEST_F(CAssetLoaderTest, ReleasingAFullPathHandleKeepsTheCachedBundleOfTheSameName)
{
    WriteBundle(Persistent("Props.bytes"), c_propsBundle);
    const std::string elsewhere = Path("elsewhere/Props.bytes");
    WriteBundle(elsewhere, c_propsBundle);
    // The full-path handle comes first: a later full-path request would be answered from the cache.
    m_loader->LoadAsset(elsewhere, Note(), {}, false, true, true);
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 2u);
    // Deliveries follow the order of the requests; after the swap, index 0 is the cached handle
    // and index 1 the full-path one.
    std::swap(m_delivered[0], m_delivered[1]);
    ASSERT_NE(m_delivered[0], m_delivered[1]);
    EXPECT_EQ(m_loader->CachedAsset("Props"), m_delivered[0]);

    m_loader->Unload(m_delivered[1]);
    EXPECT_EQ(m_loader->CachedAsset("Props"), m_delivered[0]);
    // Answered from the cache with the same handle, whose count rises from 1 to 2.
    m_loader->LoadAsset("Props.bytes", Note(), {}, false, false, true);
    ServeAll();
    EXPECT_EQ(m_delivered.back(), m_delivered[0]);
    EXPECT_EQ(m_delivered[0]->RefCount(), 2);
}

// The caller gets a handle, not null, and has to ask HasContents. It is cached under the last part
// of the path, "Here".
TEST_F(CAssetLoaderTest, ANameFoundNowhereIsAnEmptyCachedHandleWithAConsoleLine)
{
    m_loader->LoadAsset("Nothing/Here", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    ASSERT_NE(m_delivered[0], nullptr);
    EXPECT_FALSE(m_delivered[0]->HasContents());
    EXPECT_TRUE(ConsoleHas("###################################Nothing/Here is missing and was not loaded!!!"));
    EXPECT_EQ(m_loader->CachedAsset("Here"), m_delivered[0]);
}

TEST_F(CAssetLoaderTest, BuiltInBundlesAndResourcesAreFoundByNameAndTheirTemplatesInstantiated)
{
    // A bundle stored as a built-in resource, whose main object is a template.
    const std::string bundleFile = Path("Resources/Bundles/Lamp.bytes");
    // The main entry of bundle.json names the object that the loader instantiates.
    WriteBundle(bundleFile, {{"Lamp.template.json", R"({"name":"Lamp"})"}, {"bundle.json", R"({"main":"Lamp"})"}});
    WriteFile(Path("Resources/Doors/Door.template.json"), R"({"name":"Door"})");
    // The files were written after the fixture's last refresh and would not be found by name
    // without this one.
    Resources::Refresh();

    m_loader->LoadAsset("Lamp", Note(), {}, false, false, true);
    m_loader->LoadAsset("Doors/Door", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 2u);
    EXPECT_TRUE(ConsoleHas("Loading Local bundle Lamp"));
    ASSERT_NE(m_delivered[0]->InstantiatedGO(), nullptr);
    EXPECT_EQ(m_delivered[0]->InstantiatedGO()->name(), "Lamp");
    // The handle holds a live copy in the scene, not the template it was made from.
    EXPECT_FALSE(m_delivered[0]->InstantiatedGO()->isTemplate());
    EXPECT_FALSE(m_delivered[0]->m_assetBundle) << "the callback let the loader close it";
    EXPECT_TRUE(ConsoleHas("Loading Asset Door"));
    ASSERT_NE(m_delivered[1]->InstantiatedGO(), nullptr);
    EXPECT_EQ(m_delivered[1]->InstantiatedGO()->name(), "Door");

    // Releasing the handle destroys what it instantiated.
    Ref<Entity> lamp(m_delivered[0]->InstantiatedGO());
    m_loader->Unload(m_delivered[0]);
    // Gives the engine a frame in which to carry out the destruction.
    Frames(1);
    EXPECT_FALSE(lamp);
}

// An exception from a caller's callback must not end the serving routine, or the requests behind
// it would wait for ever.
TEST_F(CAssetLoaderTest, AFailingCallbackIsReportedAndTheQueueIsServedOn)
{
    m_loader->LoadAsset("First", [](CLoadedAsset*, const std::any&) -> bool { throw std::runtime_error("broken caller"); }, {}, false,
                        false, true);
    m_loader->LoadAsset("Second", Note(), {}, false, false, true);
    ServeAll();
    // Only "Second" appears, because the throwing callback records nothing.
    EXPECT_EQ(m_deliveredPaths, std::vector<std::string>{"Second"});
    EXPECT_TRUE(m_output.HasError("Error in CAssetLoader.ProcessQueue - the callback for First failed: broken caller"))
        << m_output.Dump();

    // Idle again, so the next request starts the routine anew.
    m_loader->LoadAsset("Third", Note(), {}, false, false, true);
    // Queuing onto an idle loader starts the routine within the call, before any frame has passed.
    EXPECT_TRUE(m_loader->ProcessRunning());
    ServeAll();
    EXPECT_EQ(m_deliveredPaths.back(), "Third");
}

// Lookup ignores folder and extension, so the two notes compete for one name and the one in folder
// "a" is kept.
TEST_F(CAssetLoaderTest, BundleObjectsAreIndexedByNameTheFirstOfANameWinning)
{
    WriteBundle(Persistent("Mixed.bytes"), {{"a/Note.txt", "first"},
                                            {"b/Note.txt", "second"},
                                            {"Look.mat.json", R"({"shader":"Standard"})"},
                                            {"Script.txt", "text"}});
    m_loader->LoadAsset("Mixed.bytes", Note(false), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    CLoadedAsset* handle = m_delivered[0];
    EXPECT_FALSE(handle->m_assetBundle) << "closed once its objects were indexed";
    // The bundle has no folder called "Folder"; the lookup still succeeds because only "Note"
    // counts.
    auto* note = dynamic_cast<TextAsset*>(handle->FindLoadedSubAsset("Folder/Note.txt").get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "first");
    // Loading a sub-asset that is already indexed gives back the same object, even though the
    // bundle is closed by now.
    EXPECT_EQ(handle->LoadSubAsset("Some/Folder/Script").get(), handle->FindLoadedSubAsset("Script").get());
    EXPECT_TRUE(handle->LoadSubAsset("Script"));
    EXPECT_FALSE(handle->FindLoadedSubAsset("Look")) << "render assets stay out of the dictionary";
    // Of the four entries, the second note loses to the first and the material is left out, which
    // leaves Note and Script.
    EXPECT_EQ(handle->m_allAssetLoads.size(), 2u);
}

// A scene with one root has that root switched off after loading. With two there is no single root
// to pick, so the loader names each, reports an error and switches neither off.
TEST_F(CAssetLoaderTest, ASceneBundleWithTwoRootsReportsThemAndLeavesBothActive)
{
    WriteBundle(Persistent("Places.bytes"), {{"Yard.scene.json", R"({"roots":[{"name":"Fence"},{"name":"Tree"}]})"},
                                             {"Hall.scene.json", R"({"roots":[{"name":"HallRoot"}]})"}});
    m_loader->LoadAsset("Places.bytes", Note(false), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    EXPECT_TRUE(m_delivered[0]->m_assetBundle) << "a scene bundle stays open";

    Scene* yard = SceneManager::GetSceneByName("Yard");
    ASSERT_NE(yard, nullptr);
    ASSERT_EQ(yard->rootCount(), 2);
    for (Entity* root : yard->GetRootGameObjects())
    {
        EXPECT_TRUE(root->activeSelf()) << root->name();
        EXPECT_TRUE(m_output.HasMsg("Found: " + root->name()));
    }
    EXPECT_TRUE(m_output.HasError("more than one root scene entity")) << m_output.Dump();
    Scene* hall = SceneManager::GetSceneByName("Hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->rootCount(), 1);
    // The single root is loaded but inactive, so whoever asked for the scene has to activate it.
    EXPECT_FALSE(hall->GetRootGameObjects().front()->activeSelf());
}

TEST_F(CAssetLoaderTest, BundleLocationsAreAbsolute)
{
    const std::string persistent = m_folder + "/persistent";
    ASSERT_EQ(persistent.front(), '/');
    EXPECT_EQ(CAssetLoader::GetBundleDirectory(), persistent + "/Bundles/");
    EXPECT_EQ(CAssetLoader::GetPersistentDataPath("E1.bytes"), persistent + "/Bundles/E1.bytes");
    EXPECT_EQ(CAssetLoader::GetStreamingBundleLoc("E1.bytes"), m_folder + "/StreamingAssets/Bundles/E1.bytes");
    // An empty name gives an empty string and not the bare folder, so it cannot be taken for a
    // bundle's location.
    EXPECT_EQ(CAssetLoader::GetStreamingBundleLoc(""), "");
    // Both kinds of slash separate folders, and only the last extension is cut, so ".pbl" stays.
    EXPECT_EQ(CAssetLoader::BundleNameOf("Levels\\E1/E1_loc.pbl.bytes"), "E1_loc.pbl");
}

TEST_F(CAssetLoaderTest, RestartClosesTheBundlesOfHandlesInUse)
{
    // A scene bundle is used because it stays open after delivery, which leaves Restart something
    // to close.
    WriteBundle(Persistent("Places.bytes"), {{"Hall.scene.json", R"({"roots":[{"name":"HallRoot"}]})"}});
    m_loader->LoadAsset("Places.bytes", Note(false), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    // Taken before the restart so that it follows the bundle itself, apart from the handle's own
    // reference.
    Ref<AssetBundle> bundle = m_delivered[0]->m_assetBundle;
    ASSERT_TRUE(bundle);
    m_loader->Restart();
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(m_delivered[0]->m_assetBundle);
    // Restart closes the bundle but does not release the handle, whose holder still has its one
    // reference.
    EXPECT_EQ(m_delivered[0]->RefCount(), 1);
}

// The first loader keeps the singleton, and the message names both entities so that the duplicate
// can be found.
TEST_F(CAssetLoaderTest, ASecondLoaderIsRefusedAndDisabled)
{
    Entity* other = Entity::Create("Other", m_engine->entryScene());
    auto* second = other->AddComponent<CAssetLoader>();
    EXPECT_EQ(CAssetLoader::Singleton(), m_loader);
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(m_output.HasError("Can't have more than one CAssetLoader Singleton.  They exist on both Loader and Other"));
}

TEST_F(CAssetLoaderTest, AfterQuittingNothingIsQueuedOrReleased)
{
    m_loader->LoadAsset("Kept", Note(), {}, false, false, true);
    ServeAll();
    ASSERT_EQ(m_delivered.size(), 1u);
    // From here on LoadAsset and Unload do nothing, so the count stays at 1 and no callback is to
    // be expected.
    m_engine->SendApplicationQuit();
    m_loader->LoadAsset("Ignored", Note(), {}, false, false, true);
    EXPECT_EQ(m_loader->QueuedCount(), 0);
    m_loader->Unload(m_delivered[0]);
    EXPECT_EQ(m_delivered[0]->RefCount(), 1);
}

// A downloaded bundle that does not open, or that lies on the disk past the ceiling of a content file
// (and so is never read whole), is damaged: it stops counting as installed.
TEST_F(CAssetLoaderTest, ADownloadedBundleThatDoesNotOpenNoLongerCountsAsInstalled)
{
    // The ceiling is a static shared by every test in the process, so its value is kept here and
    // put back after loading.
    const uint64_t ceiling = AssetBundle::s_maxFileBytes;
    for (const std::string name : {"Props", "Large"})
    {
        SCOPED_TRACE(name);
        const bool tooLarge = name == "Large";
        const std::string file = Persistent(name + ".bytes");
        m_output.Clear();
        MobileContentManager& content = MobileContentManager::Instance();
        // The manifest and the install records both outlive a pass of the loop, so each is cleared
        // before and after.
        content.ResetForTests();
        OmbrelPrefs::ResetForTests();
        ASSERT_TRUE(content.ParseManifestCSV("E1,s01,/Bundles/" + name + ".bytes," + name + ".bytes,2"));
        if (tooLarge)
        {
            WriteBundle(file, c_propsBundle);
            // The bundle itself is intact; a ceiling one byte below its size makes the size alone
            // the reason for refusal.
            AssetBundle::s_maxFileBytes = std::filesystem::file_size(file) - 1;
        }
        else
            WriteFile(file, "damaged on the way, yet recorded as installed");
        // This is a copy, yet marking it current makes the episode count as installed, so the
        // record is kept outside the item, in the preferences under PrefsKey.
        ManifestItem item = content.FindManifest("E1")->m_items.front();
        item.SetCurrent();
        ASSERT_EQ(content.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);

        m_loader->LoadAsset(name + ".bytes", Note(), {}, false, false, true);
        ServeAll();
        AssetBundle::s_maxFileBytes = ceiling;
        EXPECT_TRUE(m_output.HasError("CAssetLoader invalid bundle: " + name)) << m_output.Dump();
        EXPECT_EQ(content.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled);
        // The fallback is 0, so reading -1 proves that a value was written for the damaged file
        // and the key not merely removed.
        EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(item.PrefsKey(), 0.0f), -1.0f);
        EXPECT_TRUE(m_output.HasError("the downloaded file " + file + " does not load")) << m_output.Dump();
        content.ResetForTests();
        OmbrelPrefs::ResetForTests();
    }
}
