#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/assets/SimpleBundleObject.h"

namespace QuorvEngine {
class AssetBundle;
class Camera;
}  // namespace QuorvEngine

// One loaded menu scene, the 3D scene behind the main menu: its bundle, its scene, its root entity
// and its camera. Showing it makes its camera the game's main camera; hiding it gives the view back
// to the camera of the entry scene "FablewickEntry".
//
// Held by the level manager, which loads it from the catalogue's menu record and drops it when a
// level switch starts. Its loading routines run on the game master and find it through a weak handle,
// so a menu level dropped while its bundle or scene is on the way is never touched again.
class MenuLevel
{
public:
    static constexpr const char* c_entrySceneName = "FablewickEntry";
    static constexpr const char* c_mainCameraTag = "MainCamera";

    MenuLevel();
    ~MenuLevel();
    MenuLevel(const MenuLevel&) = delete;
    MenuLevel& operator=(const MenuLevel&) = delete;

    // Shows or hides the menu scene and swaps the main camera.
    void Show(bool show);
    // Unloads the menu scene.
    void UnloadScene();
    // Show on the game master's menu level, when there is one.
    static void SetMenuSceneVisible(bool visible);
    // Switches the root entity only, cameras untouched.
    void ToggleVisible(bool visible);
    // True once the root entity of the menu scene is known.
    bool IsLoaded() const { return static_cast<bool>(bundleObject.instantiated); }
    // True once the bundle has been handled, whatever came of it.
    bool loadFinished() const { return m_loadFinished; }

    // The bundle loader's callback for the menu bundle.
    static bool MenuBundleLoaded(std::weak_ptr<MenuLevel> menuLevel, QuorvEngine::AssetBundle* bundle, const std::any& cbParam);

    SimpleBundleObject bundleObject;
    std::string sceneName;
    QuorvEngine::Ref<QuorvEngine::Camera> sceneCamera;

    // The main camera from before the first menu scene took over; given the view back on hiding.
    static inline QuorvEngine::Ref<QuorvEngine::Camera> s_mainCamera;
    // Called each time a menu scene has loaded.
    static inline std::function<void()> s_menuLevelLoaded;
    // Set when a menu scene is unloaded, cleared once the next menu bundle has been handled.
    static inline bool s_menuLevelUnloaded = false;
    // A menu scene is loading.
    static inline bool s_waitingOnLoad = false;

private:
    static QuorvEngine::Routine MenuSceneLoaded(std::weak_ptr<MenuLevel> menuLevel, QuorvEngine::Ref<QuorvEngine::AssetBundle> bundle);
    static QuorvEngine::Routine CR_UnloadScene(std::string sceneName);
    // Takes the loaded scene's root and cameras.
    void AdoptScene();

    bool m_unloadRequested = false;
    bool m_loadFinished = false;
};
