/*
 * Loads the 3D scene behind the main menu out of its bundle, swaps the view between that scene's
 * camera and the entry scene's, and takes the scene away again. MenuBundleLoaded starts
 * MenuSceneLoaded on the game master; that routine waits for the additive scene load, lets
 * AdoptScene pick the root and camera, then calls Show unless a story level is in. UnloadScene
 * sets m_unloadRequested, which the load routine tests before and after its wait, so a scene that
 * arrives too late is still removed. CR_UnloadScene holds back the asset clean-up while
 * s_waitingOnLoad is set.
 */
#include "game/levels/MenuLevel.h"

#include <vector>

#include "camera/BrimorMainCamera.h"
#include "camera/OMScene.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "ui/windows/CWindowManager.h"

using CommonTools::Output;
using namespace QuorvEngine;

namespace {

// The part of a file name before its first dot, without any folder.
std::string FileNameWithoutExtension(const std::string& path)
{
    // "Assets/Menu/Harbour.day.unity" gives "Harbour": the folder goes at the last slash of either
    // kind and the rest is cut at its first dot. A path with neither comes back whole.
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool StoryLevelLoaded()
{
    // Counts as no level while the game master or its level manager does not exist, so callers
    // need no null tests of their own.
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_levelManager && master->m_levelManager->CurrentLoadedLevel() != nullptr;
}

void CloseLoadingWindow()
{
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow("LoadingWindow");
}

}  // namespace

MenuLevel::MenuLevel() = default;
MenuLevel::~MenuLevel() = default;

// ----------------------------------------------------------------------------------------- loading

bool MenuLevel::MenuBundleLoaded(std::weak_ptr<MenuLevel> menuLevel, AssetBundle* bundle, const std::any& /*cbParam*/)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
    {
        Output::ErrorMsg("Error in MenuLevel.MenuBundleLoaded - no game master to load the menu scene on");
        // No routine will take the bundle over on this path, so it is unloaded here and the
        // loading window closed.
        if (bundle != nullptr)
            bundle->Unload(true);
        CloseLoadingWindow();
        return true;
    }
    // The routine takes its arguments by value: it lives on across its wait, when a reference to
    // menuLevel would already dangle.
    master->StartCoroutine(MenuSceneLoaded(std::move(menuLevel), Ref<AssetBundle>(bundle)));
    return true;
}

Routine MenuLevel::MenuSceneLoaded(std::weak_ptr<MenuLevel> menuLevel, Ref<AssetBundle> bundle)
{
    // Set before the first test and cleared on each way out below; an exit that left it set would
    // keep CR_UnloadScene waiting for good.
    s_waitingOnLoad = true;
    std::shared_ptr<MenuLevel> self = menuLevel.lock();
    if (!self || self->m_unloadRequested)
    {
        // Dropped before its bundle came (a level switch started): the bundle goes, and the loading
        // window is left to whoever dropped it.
        if (AssetBundle* open = bundle.get())
            open->Unload(true);
        s_menuLevelUnloaded = false;
        s_waitingOnLoad = false;
        co_return;
    }
    // A failed load still counts as finished, so the loading window does not stay up for a menu
    // that never comes.
    if (!bundle)
    {
        self->m_loadFinished = true;
        CloseLoadingWindow();
        s_waitingOnLoad = false;
        co_return;
    }

    self->bundleObject.assetBundle = bundle;
    const std::vector<std::string> scenePaths = bundle->GetAllScenePaths();
    // Loading has to end here for a bundle without scenes, since front() must not be called on an
    // empty list.
    if (scenePaths.empty())
    {
        bundle->Unload(false);
        s_menuLevelUnloaded = false;
        self->m_loadFinished = true;
        CloseLoadingWindow();
        s_waitingOnLoad = false;
        co_return;
    }
    self->sceneName = FileNameWithoutExtension(scenePaths.front());
    // A local copy, because sceneName may be destroyed with the menu level during the wait, while
    // the name is needed afterwards to find the scene.
    const std::string name = self->sceneName;
    // Not held across the wait: the level manager may drop the menu level meanwhile.
    self.reset();
    co_await SceneManager::LoadSceneAsync(name, LoadSceneMode::kAdditive);

    self = menuLevel.lock();
    Scene* scene = SceneManager::GetSceneByName(name);
    if (!self || self->m_unloadRequested)
    {
        // Dropped while its scene was loading: nobody would ever unload that scene, so it goes now.
        if (scene != nullptr)
            SceneManager::UnloadSceneAsync(scene);
        if (AssetBundle* open = bundle.get())
            open->Unload(false);
        s_menuLevelUnloaded = false;
        s_waitingOnLoad = false;
        co_return;
    }

    if (scene != nullptr && scene->isLoaded())
    {
        // Has to run before Show, which replaces main(): afterwards the menu's own camera would be
        // stored as the one to go back to.
        if (!s_mainCamera)
            s_mainCamera = BrimorMainCamera::main();
        self->AdoptScene();
    }
    // With a story level in, the root stays switched off as AdoptScene left it and the main camera
    // is untouched.
    if (!StoryLevelLoaded())
        self->Show(true);
    BrimorSettingsManager::BrightnessSettingsManager::ResetAllSettingsFromPrefs();
    // Calling an empty std::function throws, hence the test.
    if (s_menuLevelLoaded)
        s_menuLevelLoaded();

    if (AssetBundle* open = bundle.get())
        open->Unload(false);
    s_menuLevelUnloaded = false;
    self->m_loadFinished = true;
    CloseLoadingWindow();
    s_waitingOnLoad = false;
}

// Fills bundleObject.instantiated and sceneCamera from the scene named by sceneName, which must be
// set and loaded. A root without OMScene has its listener silenced and is otherwise left alone.
void MenuLevel::AdoptScene()
{
    Scene* scene = SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr)
        return;
    const std::vector<Entity*> roots = scene->GetRootGameObjects();
    for (Entity* root : roots)
    {
        // The entry scene has its own listener; a second one would hear everything twice.
        for (AudioListener* listener : root->GetComponentsInChildren<AudioListener>(false))
            if (listener->enabled())
            {
                listener->SetEnabled(false);
                break;
            }
        if (root->GetComponent<OMScene>() == nullptr)
            continue;
        bundleObject.instantiated = root;
        // Off until Show or ToggleVisible switches it on, so a menu loaded behind a story level
        // stays out of sight.
        root->SetActive(false);
        const std::vector<Camera*> cameras = root->GetComponentsInChildren<Camera>(true);
        for (size_t i = 0; i < cameras.size(); ++i)
        {
            // The first camera found is the one Show uses. With three cameras, index 0 is kept and
            // the entities of 1 and 2 go off, so they do not draw as well.
            if (i == 0)
                sceneCamera = cameras[i];
            else
                cameras[i]->entity()->SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------------- show and hide

void MenuLevel::Show(bool show)
{
    // Before the scene has been adopted there is no root; that is skipped and the camera part
    // still runs.
    if (Entity* root = bundleObject.instantiated.get())
        root->SetActive(show);

    if (!show)
    {
        if (Camera* entry = s_mainCamera.get())
        {
            entry->SetEnabled(true);
            entry->entity()->SetTag(c_mainCameraTag);
        }
        // The hidden menu camera must not stay registered as the one the player looks through.
        if (sceneCamera && BrimorMainCamera::main() == sceneCamera.get())
            BrimorMainCamera::SetMain(s_mainCamera.get());
        SceneManager::SetActiveScene(SceneManager::GetSceneByName(c_entrySceneName));
        return;
    }

    Scene* scene = sceneName.empty() ? nullptr : SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr || !scene->isLoaded())
    {
        Debug::LogError("Invalid Menu Scene: " + sceneName + "  scene: " + (scene != nullptr ? scene->path() : std::string()));
        return;
    }
    SceneManager::SetActiveScene(scene);
    if (Camera* camera = sceneCamera.get())
    {
        camera->entity()->SetTag(c_mainCameraTag);
        BrimorMainCamera::SetMain(camera);
        // Should the remembered camera be the menu camera itself, it stays enabled; switching it
        // off would leave the menu without a view.
        if (Camera* entry = s_mainCamera.get(); entry != nullptr && entry != camera)
            entry->SetEnabled(false);
    }
}

void MenuLevel::SetMenuSceneVisible(bool visible)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return;
    if (MenuLevel* menu = master->m_levelManager->menuLevel())
        menu->Show(visible);
}

void MenuLevel::ToggleVisible(bool visible)
{
    if (Entity* root = bundleObject.instantiated.get())
        root->SetActive(visible);
}

// --------------------------------------------------------------------------------------- unloading

void MenuLevel::UnloadScene()
{
    // Gives the view back while the menu camera still exists. With a story level in, the main
    // camera and the active scene are left as they are.
    if (!StoryLevelLoaded())
        Show(false);
    s_menuLevelUnloaded = true;
    // Set before the early return below, which relies on MenuSceneLoaded reading it after its
    // wait.
    m_unloadRequested = true;

    Scene* scene = sceneName.empty() ? nullptr : SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr || !scene->isLoaded())
    {
        // A scene still on its way is taken away by its own load once it is in.
        if (m_loadFinished)
            Output::ErrorMsg("Error in MenuLevel.UnloadScene - unable to find scene to unload: " + sceneName);
        return;
    }
    // The routine needs the master to run it; without one the engine unloads the scene directly.
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(CR_UnloadScene(sceneName));
    else if (Engine* engine = Engine::Current())
        engine->UnloadSceneImmediate(scene);
}

// Static and given the name by value, so it touches nothing of the menu level, which may be gone
// before the unload ends.
Routine MenuLevel::CR_UnloadScene(std::string name)
{
    // Looked up afresh, since the scene may have gone since the request; the clean-up below runs
    // either way.
    if (Scene* scene = SceneManager::GetSceneByName(name))
        co_await SceneManager::UnloadSceneAsync(scene);
    // Released only once a menu scene still loading is in, so that nothing it needs goes meanwhile.
    while (s_waitingOnLoad)
        co_await NextFrame{};
    Resources::UnloadUnusedAssets();
}
