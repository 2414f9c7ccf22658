/*
 * Packs folders written by the tests into bundle files and checks what opening, loading, unloading
 * and refusing them does. Source files go under the test's folder, are packed into one file, and
 * that file is opened either at once or through an operation that an engine step completes. Loaded
 * objects, scenes and built-in resources are then looked up by name. Weak points of lifetime are
 * watched through Ref, which turns false once its object is destroyed, and through the counts kept
 * by the engine and the asset store.
 */
#include <gtest/gtest.h>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class BundleTest : public PlatformTestFolder
{
protected:
    // Makes the parent folders first, so tests can name nested paths freely. A failed assertion
    // here leaves just this helper, and the test itself runs on.
    void Write(const std::string& relative, const std::string& text)
    {
        std::string path = m_folder + "/" + relative;
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }

    // The packed file goes under out/, beside the source folder and not inside it, so it cannot
    // become an entry of its own bundle. EXPECT is used because ASSERT needs a function that
    // returns void.
    std::string Pack(const std::string& folder)
    {
        std::string out = m_folder + "/out/" + folder + ".bytes";
        std::string error;
        EXPECT_TRUE(BrimorContent::PackFolder(m_folder + "/" + folder, out, error)) << error;
        return out;
    }

    // Returns null when the file could not be opened; the request is done after one step either
    // way, so callers can use this for bad files too.
    AssetBundle* OpenAsync(const std::string& path)
    {
        auto request = AssetBundle::LoadFromFileAsync(path);
        EXPECT_FALSE(request->isDone()) << "a bundle operation never completes inside the call";
        engine.Step(0.1f);
        EXPECT_TRUE(request->isDone());
        return request->assetBundle();
    }

    // As a member it is built after the base class and destroyed before it, so the platform setup
    // of the base surrounds the engine's whole life.
    Engine engine;
};

}  // namespace

TEST_F(BundleTest, PackedFolderOpensAsynchronouslyAndYieldsItsEntries)
{
    Write("level/stManifest.txt", "Projects/Scene1.txt\n");
    Write("level/Projects/Scene1.txt", "{\"$type\":\"x\"}");
    Write("level/Props/Lamp.template.json", R"({"name":"Lamp","children":[{"name":"Bulb"}]})");
    // Two roots, with the child under the second, let the scene checks below tell roots from
    // children and confirm their order.
    Write("level/Level1.scene.json", R"({"roots":[{"name":"A"},{"name":"B","children":[{"name":"B1"}]}]})");
    Write("level/Look.mat.json", R"({"shader":"Standard","colors":{"_Color":[1,0,0,1]}})");
    // Names the object that mainAsset returns; the name is given without folder or ending.
    Write("level/bundle.json", R"({"main":"Lamp"})");
    AssetBundle* bundle = OpenAsync(Pack("level"));
    ASSERT_NE(bundle, nullptr);

    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Level1.scene.json"});
    auto* manifest = bundle->LoadAsset<TextAsset>("stManifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->text(), "Projects/Scene1.txt\n");
    // The same address for a differently cased name means that the first load was kept and reused.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("STMANIFEST"), manifest) << "names match regardless of case, loaded once";
    auto* lamp = dynamic_cast<Entity*>(bundle->mainAsset());
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->isTemplate());
    EXPECT_EQ(lamp->transform()->childCount(), 1);
    auto* look = bundle->LoadAsset<Material>("Look");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shader, "Standard");
    EXPECT_EQ(look->GetColor("_Color"), Color(1, 0, 0, 1));
    // The four are the two text files, the lamp template and the material. The scene and
    // bundle.json itself are not counted.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 4u) << "scenes are not objects";

    // The scene is asked for by its bare name, without path or ending, and is found because the
    // bundle that holds it is open.
    auto load = SceneManager::LoadSceneAsync("Level1");
    engine.Step(0.1f);
    ASSERT_TRUE(load->isDone());
    Scene* scene = SceneManager::GetSceneByName("Level1");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->rootCount(), 2);
    EXPECT_EQ(scene->GetRootGameObjects()[1]->transform()->GetChild(0)->entity()->name(), "B1");
    // A raw pointer could not tell whether B1 was destroyed. The Ref can, so it is taken before
    // the unload begins.
    Ref<Entity> b1(scene->GetRootGameObjects()[1]->transform()->GetChild(0)->entity());
    auto unload = SceneManager::UnloadSceneAsync(scene);
    engine.Step(0.1f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(b1);
    EXPECT_EQ(SceneManager::GetSceneByName("Level1"), nullptr);

    // Unloading with true also destroys the objects that came out of the bundle, so both the lamp
    // and the bundle must vanish from their Refs.
    Ref<Entity> lampRef(lamp);
    Ref<AssetBundle> bundleRef(bundle);
    bundle->Unload(true);
    EXPECT_FALSE(lampRef);
    EXPECT_FALSE(bundleRef);
}

TEST_F(BundleTest, TwoFilesOfOneAssetNameInOneFolderAreRefusedAtPacking)
{
    // A clip and a controller of one name: a lookup by that name reaches only one of them.
    Write("twins/Anims/FogDrift.anim.json", "{}");
    // The name differs from the other file in case as well as in ending; since lookups ignore
    // case, the two still clash.
    Write("twins/Anims/fogdrift.controller.json", "{}");
    std::string error;
    EXPECT_FALSE(BrimorContent::PackFolder(m_folder + "/twins", m_folder + "/out/twins.bytes", error));
    // The message must give both paths, so that whoever packs the folder can find the pair.
    EXPECT_NE(error.find("Anims/FogDrift.anim.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Anims/fogdrift.controller.json"), std::string::npos) << error;
    // A refused folder leaves no output file that could be opened by mistake.
    EXPECT_FALSE(FileSystem::FileExists(m_folder + "/out/twins.bytes"));

    // One name in two folders is told apart by its folder.
    Write("apart/A/FogDrift.anim.json", "{}");
    Write("apart/B/FogDrift.controller.json", "{}");
    EXPECT_TRUE(BrimorContent::PackFolder(m_folder + "/apart", m_folder + "/out/apart.bytes", error)) << error;
}

TEST_F(BundleTest, BadBundlesReportAndYieldNothing)
{
    Write("junk.bytes", "this is not a zip archive at all");
    Write("ok/a.txt", "hello");
    std::string good = Pack("ok");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadAllBytes(good, bytes));
    // A zip archive keeps its directory at the end, so cutting the file in half loses the list of
    // entries although the beginning still looks like an archive.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(FileSystem::WriteAllBytes(m_folder + "/truncated.bytes", bytes));

    for (const std::string& path : {m_folder + "/missing.bytes", m_folder + "/junk.bytes", m_folder + "/truncated.bytes"})
    {
        SCOPED_TRACE(path);
        // The count is taken anew for each path, so every one of the three files has to log an
        // error of its own.
        int errorsBefore = CountErrors();
        EXPECT_EQ(OpenAsync(path), nullptr);
        EXPECT_GT(CountErrors(), errorsBefore);
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "nothing half-loaded is left behind";

    AssetBundle* first = AssetBundle::LoadFromFile(good);
    ASSERT_NE(first, nullptr);
    // The first bundle is still open at this point, which is what makes the second open of the
    // same path fail.
    EXPECT_EQ(AssetBundle::LoadFromFile(good), nullptr) << "a bundle file is never open twice";
    // A scene that no bundle holds still gives an operation that finishes, so a caller waiting on
    // it does not hang, and the number of scenes stays 1.
    auto missingScene = SceneManager::LoadSceneAsync("NoSuchScene");
    engine.Step(0.1f);
    EXPECT_TRUE(missingScene->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(BundleTest, ABundleWhoseEntriesExpandPastTheBudgetIsRefusedBeforeAnyIsRead)
{
    // Four entries of 1000 bytes each pack small; the budget, lowered here, holds their sum.
    for (const char* name : {"a", "b", "c", "d"})
        Write(std::string("big/") + name + ".txt", std::string(1000, 'z'));
    const std::string path = Pack("big");
    // The budget is a static shared by all bundles in the process, so its value is kept here to be
    // put back.
    const uint64_t budget = AssetBundle::s_maxExpandedBytes;
    std::string problem;
    // The entries expand to 4 times 1000, 4000 bytes. 3999 is the largest budget that must refuse
    // them and 4000 the smallest that must accept them, so the limit itself is allowed.
    AssetBundle::s_maxExpandedBytes = 3999;
    EXPECT_FALSE(AssetBundle::CheckFile(path, problem));
    EXPECT_EQ(problem, "its entries expand to more than 3999 bytes");
    const int errorsBefore = CountErrors();
    EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr);
    EXPECT_GT(CountErrors(), errorsBefore);

    AssetBundle::s_maxExpandedBytes = 4000;
    EXPECT_TRUE(AssetBundle::CheckFile(path, problem)) << problem;
    AssetBundle* bundle = AssetBundle::LoadFromFile(path);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and the
    // lowered budget would then affect later tests.
    AssetBundle::s_maxExpandedBytes = budget;
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->entries().size(), 4u);
    bundle->Unload(true);

    Write("junk.bytes", "this is not a zip archive at all");
    EXPECT_FALSE(AssetBundle::CheckFile(m_folder + "/junk.bytes", problem));
    // CheckFile must give a reason for a file that is no archive at all, not just for one that is
    // too large.
    EXPECT_FALSE(problem.empty());
}

TEST_F(BundleTest, BadTemplatesLeaveNothingBehind)
{
    // The 7 is not an entity, and it comes after a valid child, so loading fails when part of the
    // tree may already exist.
    Write("t/Broken.template.json", R"({"name":"Root","children":[{"name":"Child"}, 7]})");
    Write("t/Unknown.template.json", R"({"name":"Root","components":[{"type":"No.Such.Component"}]})");
    Write("t/NotJson.template.json", R"({"name":)");
    AssetBundle* bundle = AssetBundle::LoadFromFile(Pack("t"));
    ASSERT_NE(bundle, nullptr);
    // Taken before either failed load; comparing after both shows that neither left a root or a
    // child in the engine.
    size_t entitiesBefore = engine.entityCount();
    EXPECT_EQ(bundle->LoadAsset("Broken"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("NotJson"), nullptr);
    EXPECT_EQ(engine.entityCount(), entitiesBefore) << "a failed tree is taken down whole";
    auto* unknown = bundle->LoadAsset<Entity>("Unknown");
    ASSERT_NE(unknown, nullptr) << "an unknown component is left out, the rest stands";
    EXPECT_EQ(unknown->components().size(), 1u);
}

TEST_F(BundleTest, TextureAndClipManifestsMissingOrWithBadNumbersTakeTheirDefaults)
{
    // Each of these once ended the program: a member looked up without a check throws when absent.
    Write("m/Bare.tex.json", R"({"format":"RGBA32"})");
    // Neither number fits a 32-bit integer, so both must fall back to 0 instead of being cast.
    Write("m/Huge.tex.json", R"({"width":1e30,"height":-5e12})");
    Write("m/Words.tex.json", R"({"width":"wide","height":[64]})");
    Write("m/Quiet.clip.json", R"({})");
    // Fields fall back one by one: the valid length 2.5 is kept, while a frequency of 1e40 and a
    // channel count given as text take 44100 and 2.
    Write("m/Odd.clip.json", R"({"length":2.5,"frequency":1e40,"channels":"two"})");
    AssetBundle* bundle = AssetBundle::LoadFromFile(Pack("m"));
    ASSERT_NE(bundle, nullptr);
    for (const char* name : {"Bare", "Huge", "Words"})
    {
        SCOPED_TRACE(name);
        auto* texture = bundle->LoadAsset<Texture2D>(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 0);
        EXPECT_EQ(texture->height, 0);
    }
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Bare")->format, "RGBA32");
    auto* quiet = bundle->LoadAsset<AudioClip>("Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->length, 0.0f);
    EXPECT_EQ(quiet->frequency, 44100);
    EXPECT_EQ(quiet->channels, 2);
    auto* odd = bundle->LoadAsset<AudioClip>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->length, 2.5f);
    EXPECT_EQ(odd->frequency, 44100);
    EXPECT_EQ(odd->channels, 2);
}

TEST_F(BundleTest, BuiltInResourcesLoadByPathWithoutEnding)
{
    Write("res/BrimorGameVersion.txt", "1.2.3");
    Write("res/Manifests/StreamingAssetsManifest.txt", "Bundles/e1.bytes\n");
    Application::SetResourcesPath(m_folder + "/res");
    // Comes after the files are written and the path is set, so that the loads below look in this
    // folder.
    Resources::Refresh();
    auto* version = Resources::Load<TextAsset>("BrimorGameVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "1.2.3");
    // The path is relative to the resources folder, keeps its subfolder, drops the ending and
    // ignores case.
    EXPECT_EQ(Resources::Load<TextAsset>("manifests/streamingassetsmanifest")->text(), "Bundles/e1.bytes\n");
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
    // The plain pointer in version does not keep the asset; this Ref does, and it is what the
    // first sweep must respect.
    Ref<Object> held(version);
    auto unload = Resources::UnloadUnusedAssets();
    // The sweep is an operation like the bundle load, so its result is read after a step.
    engine.Step(0.1f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(held) << "a held resource stays";
    held.Reset();
    Resources::UnloadUnusedAssets();
    engine.Step(0.1f);
    // With the Ref reset, neither of the two loaded texts has a holder, and the store must be
    // empty.
    EXPECT_EQ(AssetStore::Instance().count(), 0u);
}

TEST_F(BundleTest, ALetGoTemplateGoesWithItsAssetsOnceNothingHoldsIt)
{
    Write("gull/Bob.anim.json", R"({"length": 1, "curves": [{"path": "Body", "channel": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})");
    Write("gull/Gull.template.json", R"({"name": "Gull", "components": [{"type": "Animation", "fields": {"clips": [{"asset": "Bob"}]}}],
        "children": [{"name": "Body"}]})");
    // The baseline before the bundle is opened, which the last check must come back to.
    const size_t storedBefore = AssetStore::Instance().count();
    AssetBundle* bundle = OpenAsync(Pack("gull"));
    ASSERT_NE(bundle, nullptr);
    Ref<Entity> gull(bundle->LoadAsset<Entity>("Gull"));
    ASSERT_TRUE(gull);
    // The copy plays the template's clip, so it becomes a second user of Bob that does not depend
    // on the template.
    Entity* copy = Instantiate(gull.get());
    // Unloading with false closes the bundle but leaves the objects loaded from it alive. From
    // here on their lives depend on who holds them.
    bundle->Unload(false);
    const size_t storedOpen = AssetStore::Instance().count();

    Resources::UnloadUnusedAssets();
    engine.Step(0.1f);
    EXPECT_TRUE(gull) << "a held template stays";
    EXPECT_EQ(AssetStore::Instance().count(), storedOpen);

    // The copy is included in this count, so a drop of exactly 2 means that Gull and Body of the
    // template went and the copy's two entities stayed.
    const size_t entitiesHeld = engine.entityCount();
    gull.Reset();
    Resources::UnloadUnusedAssets();
    engine.Step(0.1f);
    EXPECT_EQ(engine.entityCount(), entitiesHeld - 2) << "the template and its child are destroyed";
    EXPECT_EQ(AssetStore::Instance().count(), storedOpen) << "the copy still plays the clip";

    // A step runs between the destruction and the sweep, so the copy is gone and no longer uses
    // the clip when unused assets are collected.
    Destroy(copy);
    engine.Step(0.1f);
    Resources::UnloadUnusedAssets();
    engine.Step(0.1f);
    EXPECT_EQ(AssetStore::Instance().count(), storedBefore) << "template, clip and bundle all gone";
}
