/*
 * Takes the menu level from its record to a visible scene: LoadMenuLevel starts the load, frames
 * are stepped until loadFinished, and then the scene, cameras and render settings are checked.
 * Showing the menu swaps the active scene and the camera returned by BrimorMainCamera::main();
 * hiding or unloading it gives both back to the entry scene. MenuLevel keeps part of its state in
 * statics such as s_waitingOnLoad and s_mainCamera, which outlive a single menu object. The later
 * tests cover a menu dropped half-way, a bundle that is not found and a switch to a level.
 */
#include <gtest/gtest.h>

#include "effects/GlowController.h"
#include "effects/LightCullingMaskSet.h"
#include "effects/LightShowManager.h"
#include "effects/LightToggle.h"
#include "effects/SkydomeController.h"
#include "effects/SpriteSheetAnim.h"

#include <string>

#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderSettings.h"
#include "game/levels/MenuLevel.h"
#include "tests/game/levels/LevelFixture.h"

using namespace QuorvEngine;

namespace {

constexpr const char* c_menuScene = "Menu_E1_Harbour";

class MenuLevelTest : public BrimorTest::LevelFixture
{
protected:
    // Loads the sample menu record and steps until its bundle has been handled.
    MenuLevel* LoadSampleMenu()
    {
        m_levels->LoadMenuLevel(MenuRecord(c_menuScene));
        // loadFinished also turns true when the bundle is not found, so callers still check
        // IsLoaded. ASSERT macros need a function returning void, hence the EXPECT; after a
        // timeout the returned pointer may be null.
        EXPECT_TRUE(StepUntil([this] { return m_levels->menuLevel() != nullptr && m_levels->menuLevel()->loadFinished(); }))
            << m_output.Dump();
        return m_levels->menuLevel();
    }

    // Matches the roots by name, and below them just the entities that carry a Camera, inactive
    // ones included, so that switched-off cameras are found. Other children, HarbourClock for one,
    // give null here and are reached through transform()->Find. The result is also null while the
    // scene is not loaded.
    Entity* FindInMenu(const std::string& name) const
    {
        Scene* scene = SceneManager::GetSceneByName(c_menuScene);
        if (scene == nullptr)
            return nullptr;
        for (Entity* root : scene->GetRootGameObjects())
        {
            if (root->name() == name)
                return root;
            for (Camera* camera : root->GetComponentsInChildren<Camera>(true))
                if (camera->entity()->name() == name)
                    return camera->entity();
        }
        return nullptr;
    }

    // Counts loads from the log: a line must hold both the phrase and the lower-case bundle name,
    // so this depends on the wording of that message.
    size_t BundleLoads() const
    {
        size_t count = 0;
        for (const std::string& info : m_output.Infos())
            if (info.find("Loading Bundle: ") != std::string::npos && info.find("menu_e1_harbour") != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(MenuLevelTest, TheMenuSceneLoadsAndItsCameraTakesTheViewUntilItIsHidden)
{
    int32_t loadedNotes = 0;
    MenuLevel::s_menuLevelLoaded = [&loadedNotes] { ++loadedNotes; };
    // Opened before the load so that the check further down shows the load closing it.
    m_windows->OpenWindow("LoadingWindow", false);
    MenuLevel* menu = LoadSampleMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsLoaded()) << m_output.Dump();
    EXPECT_EQ(m_levels->MenuScene(), c_menuScene);
    EXPECT_EQ(menu->bundleObject.bundleName, "menu_e1_harbour.bytes");
    EXPECT_EQ(loadedNotes, 1);
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_FALSE(MenuLevel::s_waitingOnLoad);
    EXPECT_FALSE(menu->bundleObject.assetBundle) << "the bundle is released once its scene is in";

    // Shown: the first camera below the root takes the view; the second one and the listener are off.
    Camera* main = BrimorMainCamera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->entity()->name(), "MenuCamera");
    EXPECT_EQ(main, menu->sceneCamera.get());
    EXPECT_TRUE(main->entity()->CompareTag("MainCamera"));
    EXPECT_FLOAT_EQ(main->nearClipPlane, BrimorMainCamera::c_nearClipPlane);
    // While the menu is shown, this static holds the displaced entry camera, not the one in view.
    EXPECT_EQ(MenuLevel::s_mainCamera.get(), m_entryCamera);
    EXPECT_FALSE(m_entryCamera->enabled());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), c_menuScene);
    EXPECT_TRUE(FindInMenu("HarbourMenu")->activeSelf());
    EXPECT_FALSE(FindInMenu("ClockCloseUpCamera")->activeSelf());
    EXPECT_FALSE(main->entity()->GetComponent<AudioListener>()->enabled());
    EXPECT_TRUE(m_calls.Has("BrimorSettingsManager.BrightnessSettingsManager.ResetAllSettingsFromPrefs"));
    EXPECT_TRUE(RenderSettings::fog()) << "the harbour's fog is in force while its scene is the active one";
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 140.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.32f, 0.36f, 0.45f, 1)) << "so are its ambient light and sky";
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    ASSERT_NE(LightmapSettings::lightProbes(), nullptr);
    EXPECT_EQ(LightmapSettings::lightProbes()->count(), 6);
    auto* grading = main->entity()->GetComponent<PostProcessingBehaviour>();
    ASSERT_NE(grading, nullptr);
    ASSERT_NE(grading->profile.get(), nullptr) << "the profile of the menu bundle, named by the scene";
    EXPECT_TRUE(grading->profile->vignette.enabled);
    EXPECT_NE(FindInMenu("HarbourMenu")->transform()->Find("HarbourClock")->entity()->GetComponent<MeshFilter>()->sharedMesh.get(),
              nullptr);

    // The harbour's level effects come with their authored settings.
    Transform* clock = FindInMenu("HarbourMenu")->transform()->Find("HarbourClock");
    auto* glow = clock->Find("LampGlow")->entity()->GetComponent<GlowController>();
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->m_softParticleFactor, 1.5f) << "read from its private copy of the lamp's glow";
    auto* mask = clock->Find("ClockLamp")->entity()->GetComponent<LightCullingMaskSet>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->m_maskSets, (std::vector<int32_t>{-1, 1}));
    EXPECT_EQ(mask->m_setName, "ClockLamp");
    EXPECT_NE(clock->Find("ClockLamp")->entity()->GetComponent<LightToggle>(), nullptr);
    auto* ripples = FindInMenu("HarbourMenu")->transform()->Find("HarbourRipples")->entity()->GetComponent<SpriteSheetAnim>();
    ASSERT_NE(ripples, nullptr);
    EXPECT_EQ(ripples->m_framesHigh, 2);
    EXPECT_EQ(ripples->m_totalFrames, 8);
    EXPECT_FLOAT_EQ(ripples->m_framesPerSecond, 12.0f);
    auto* sky = FindInMenu("HarbourMenu")->GetComponent<SkydomeController>();
    ASSERT_NE(sky, nullptr);
    EXPECT_FLOAT_EQ(sky->m_textureFade, 0.35f);
    auto* buoys = FindInMenu("HarbourMenu")->transform()->Find("HarbourBuoys")->entity()->GetComponent<LightShowManager>();
    ASSERT_NE(buoys, nullptr);
    // The ASSERTs from here on guard the index or pointer used next, so a broken reference ends
    // the test with a message instead of a crash.
    ASSERT_EQ(buoys->m_beatAssets.size(), 1u);
    ASSERT_NE(buoys->m_beatAssets[0].get(), nullptr) << "the bells' beat asset of the menu bundle";
    EXPECT_EQ(buoys->m_beatAssets[0]->bytes().size(), 24u);
    ASSERT_EQ(buoys->m_sets.size(), 1u);
    ASSERT_NE(buoys->m_sets[0].get(), nullptr);
    ASSERT_EQ(buoys->m_sets[0]->m_lights.size(), 1u);
    ASSERT_NE(buoys->m_sets[0]->m_lights[0].get(), nullptr);
    EXPECT_NE(buoys->m_sets[0]->m_lights[0]->m_mainLight.get(), nullptr);

    // Hidden: the entry scene and its camera are back.
    menu->Show(false);
    EXPECT_TRUE(m_entryCamera->enabled());
    EXPECT_EQ(BrimorMainCamera::main(), m_entryCamera);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), MenuLevel::c_entrySceneName);
    EXPECT_FALSE(FindInMenu("HarbourMenu")->activeSelf());
    // The fog belongs to the menu scene, so it goes once the entry scene is active again, even
    // though the menu scene is still loaded.
    EXPECT_FALSE(RenderSettings::fog());

    // The static call needs no pointer to the menu and brings its camera back into view.
    // ToggleVisible then switches the root off without handing the view back, which Show(false)
    // did above.
    MenuLevel::SetMenuSceneVisible(true);
    EXPECT_EQ(BrimorMainCamera::main(), menu->sceneCamera.get());
    menu->ToggleVisible(false);
    EXPECT_FALSE(FindInMenu("HarbourMenu")->activeSelf());
    EXPECT_EQ(BrimorMainCamera::main(), menu->sceneCamera.get()) << "toggling leaves the cameras alone";
}

TEST_F(MenuLevelTest, TheCurrentRecordAgainLoadsNothing)
{
    MenuLevel* menu = LoadSampleMenu();
    ASSERT_NE(menu, nullptr);
    const size_t loads = BundleLoads();
    // Proves that the counter sees the first load; if it stayed at 0, comparing the two counts
    // would prove nothing.
    EXPECT_EQ(loads, 1u);
    // Passes the record the manager already holds. The frames after it give a wrongly started
    // second load time to reach the log.
    m_levels->LoadMenuLevel(m_levels->currentMenuObject());
    Frames(10);
    EXPECT_EQ(BundleLoads(), loads);
    EXPECT_EQ(m_levels->menuLevel(), menu);
}

TEST_F(MenuLevelTest, AMenuSceneThatComesInDuringALevelStaysHidden)
{
    // Set by hand, with no level loaded: a current level is enough to keep the arriving menu
    // hidden. The menu scene still loads, so IsLoaded is true.
    m_levels->m_currentlyLoadedLevel = MakeLevel("E1_S01_A");
    MenuLevel* menu = LoadSampleMenu();
    ASSERT_TRUE(menu->IsLoaded());
    EXPECT_FALSE(FindInMenu("HarbourMenu")->activeSelf());
    EXPECT_TRUE(m_entryCamera->enabled());
    EXPECT_EQ(BrimorMainCamera::main(), m_entryCamera);
    m_levels->m_currentlyLoadedLevel = nullptr;
}

TEST_F(MenuLevelTest, UnloadingTheMenuLevelTakesItsSceneAway)
{
    LoadSampleMenu();
    // The manager forgets the menu and the entry camera returns within this call. The scene itself
    // may take further frames to go, hence the bounded wait at the end.
    m_levels->UnloadMenuLevel();
    EXPECT_EQ(m_levels->menuLevel(), nullptr);
    EXPECT_EQ(m_levels->currentMenuObject(), nullptr);
    EXPECT_EQ(m_levels->MenuScene(), "");
    EXPECT_TRUE(MenuLevel::s_menuLevelUnloaded);
    EXPECT_TRUE(m_entryCamera->enabled());
    EXPECT_TRUE(StepUntil([] { return SceneManager::GetSceneByName(c_menuScene) == nullptr; }, 30));
}

TEST_F(MenuLevelTest, AMenuLevelDroppedOnItsWayLeavesNeitherBundleNorScene)
{
    // Dropped before the bundle came, and while the scene was loading.
    for (int32_t framesBeforeDrop : {0, -1})
    {
        SCOPED_TRACE(framesBeforeDrop);
        m_levels->LoadMenuLevel(MenuRecord(c_menuScene));
        // -1 is a marker, not a frame count: it waits until the scene load is under way. With 0
        // the menu is dropped at once, before a frame has been stepped.
        if (framesBeforeDrop < 0)
        {
            ASSERT_TRUE(StepUntil([] { return MenuLevel::s_waitingOnLoad; }, 60));
        }
        m_levels->UnloadMenuLevel();
        // Checked at once, the scene could be absent simply because it had not arrived yet. These
        // frames let a load still under way come in and be cleaned up.
        Frames(20);
        EXPECT_EQ(SceneManager::GetSceneByName(c_menuScene), nullptr);
        // The menu object that held the bundle is gone, so a leftover has to be looked for among
        // all loaded bundles.
        for (const AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles())
            EXPECT_EQ(bundle->sourcePath().find("menu_e1_harbour"), std::string::npos) << bundle->sourcePath();
        EXPECT_FALSE(MenuLevel::s_waitingOnLoad);
        EXPECT_TRUE(m_entryCamera->enabled());
    }
}

TEST_F(MenuLevelTest, AMenuBundleThatIsNowhereClosesTheLoadingWindow)
{
    m_windows->OpenWindow("LoadingWindow", false);
    m_levels->LoadMenuLevel(MenuRecord("Menu_Nowhere"));
    // A failed load leaves the menu level in place with loadFinished true and IsLoaded false, so
    // waiting on IsLoaded would run into the step limit.
    ASSERT_TRUE(StepUntil([this] { return m_levels->menuLevel()->loadFinished(); }, 30));
    EXPECT_FALSE(m_levels->menuLevel()->IsLoaded());
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_EQ(BrimorMainCamera::main(), m_entryCamera);
}

TEST_F(MenuLevelTest, ALevelSwitchUnloadsTheMenuLevel)
{
    LoadSampleMenu();
    // UnloadMenuLevel is not called here: the switch does that work. Once FinishSwitch returns,
    // the scene must be gone without the extra wait the unload test allows.
    m_levels->SwitchToLevel(SampleLevel());
    ASSERT_TRUE(FinishSwitch());
    EXPECT_EQ(m_levels->menuLevel(), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName(c_menuScene), nullptr);
    EXPECT_TRUE(m_entryCamera->enabled());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), MenuLevel::c_entrySceneName);
}

}  // namespace
