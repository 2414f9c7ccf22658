#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "camera/eAspectRatioMode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/Value.h"
#include "ui/windows/CWindow.h"

class ButtonMessagePassthru;
class CButtonSound;
class CFollowMouse;
class CLoadedAsset;

namespace QuorvEngine {
class BoxCollider;
class UIRawImage;
class UISprite;
}  // namespace QuorvEngine

// The one component that owns every window for the life of the UI scene. Windows register by name;
// a window asked for before it registered is loaded from "/UI/" + its name. The windows on screen
// are a stack of window sets: a base window starts a set, overlays and modal windows join the current
// one, and the last close of a set brings the set below back. The manager gives each open window its
// depth and z, puts the darkened background and the click-catcher behind the right window, decides
// which windows take input, drives the soft cursor and turns the back key into Back on the top window.
class CWindowManager : public QuorvEngine::Component
{
    QUORV_TYPE(CWindowManager, QuorvEngine::Component)

public:
    using WindowSet = std::vector<QuorvEngine::Ref<CWindow>>;

    // Panel-depth and z steps from one window of a set to the next.
    static constexpr int32_t c_depthPerWindow = 200;
    static constexpr float c_zDepthPerWindow = -10.0f;
    // Frames the back key waits after it acted and after any window opened.
    static constexpr int32_t c_backKeyGuardFrames = 15;

    CWindowManager();

    static CWindowManager* Singleton() { return s_windowManager; }
    static CWindowManager* WindowManager() { return s_windowManager; }

    // Raised when the UI scene has loaded (by LoadScene here, and by the UI hub).
    static inline QuorvEngine::Event<> s_uiSceneLoaded;

    // A window's name is its entity's name without "(Clone)".
    static std::string WithoutClone(std::string_view name);

    // ---- registry and queries ----
    // Every window calls it when created; the first window of a name keeps it.
    void AddWindow(CWindow* window);
    // Puts the window under the UI camera with an identity placement.
    void ParentWindow(CWindow* window);
    CWindow* GetWindow(std::string_view windowName) const;
    template <class T>
    T* GetWindow(std::string_view windowName) const
    {
        return dynamic_cast<T*>(GetWindow(windowName));
    }
    // The window of class T, registered under T::c_windowName, or none; with openOnly, only while open.
    template <class T>
    static T* Find(bool openOnly = false)
    {
        const CWindowManager* manager = s_windowManager;
        if (manager == nullptr || (openOnly && !manager->IsWindowOpen(T::c_windowName)))
            return nullptr;
        return manager->GetWindow<T>(T::c_windowName);
    }
    bool IsWindowOpen(const CWindow* window) const;
    bool IsWindowOpen(std::string_view windowName) const;
    CWindow* CurrentWindow() const;
    int32_t NumWindowsOpen() const;
    int32_t NextDepth() const;
    float NextZDepth() const;
    CWindow* mainWindow() const { return m_mainWindow.get(); }
    void SetMainWindow(CWindow* window);
    // The registered window of that name becomes the main window (none when unregistered).
    void MainWindow(std::string_view windowName);
    bool IsUsingCursor() const { return m_usingCursor; }
    bool PauseBlocked() const { return m_pauseBlocked; }
    bool Loaded() const { return m_loadedAssetsExist; }
    eAspectRatioMode GetCurrentAspectRatio() const;
    // The aspect-ratio class of a width-to-height ratio.
    static eAspectRatioMode AspectRatioOf(float ratio);

    // ---- opening, closing, ordering ----
    void OpenWindow(std::string_view windowName, bool reopen);
    void OpenWindow(CWindow* window, bool reopen);
    void CacheWindow(std::string_view windowName);
    void LoadWindow(std::string_view windowName, bool activate);
    bool AssetLoadedCallback(CLoadedAsset* loadedAsset, bool activate);
    void ActivateWindow(std::string_view windowName, bool reopen);
    void CloseWindow(CWindow* window);
    void CloseWindow(std::string_view windowName);
    void CloseLastWindow();
    void CloseAllWindows();
    void CloseUntil(std::string_view windowName);
    void CloseUntil(const CWindow* window);
    void OpenPrevWindowSet();
    void ClearActiveWindows();
    void ClearWindowSet();
    void ClearWindowStack();
    void DEBUG_DeleteWindowStack();
    void ResetAllWindows();
    void RemoveWindow(CWindow* window);
    void BringToFront(CWindow* window);
    void BringToFront(std::string_view windowName);
    void ResetWindow(std::string_view windowName);

    // ---- presentation and input ----
    void SetWindowDepth(CWindow* window, int32_t depth, float zDepth);
    void RecalcZDepth();
    void SetMainWindowDepth();
    void EnableMainWindow(bool showWindow);
    void ActiveWindowsChanged();
    void SetupBGForActiveWindows();
    bool SetupDarkenedBG(CWindow* window);
    bool SetupCollider(CWindow* window);
    void SetupMouseForActiveWindows();
    void ShowMouse(bool showMouse, const QuorvEngine::Color& mouseColor);
    void TintMouse(const QuorvEngine::Color& color);
    void MakeMouseRelative(bool relative);
    void SetControlType();
    void SetupInputForActiveWindows();
    void UpdatePauseBlocked();
    void SetAlphaOnCurrentWindows(float alpha, bool includeCurrent);
    void MessageOpenWindows(std::string_view functionName);
    void MessageOpenWindows(std::string_view functionName, const QuorvEngine::Value& parameter);
    // The click-catcher's click handler.
    void ColliderClicked();
    void BlockInput(float timeInSeconds);
    void EnableInput();
    void ResetBackTimer() { backTimer = c_backKeyGuardFrames; }
    void RemoveLoading();

    // Loads a scene on the game master's routines and raises the UI-scene-loaded signal.
    static void LoadScene(std::string sceneName, bool additive);
    // Makes the window manager from the built-in resource "UI/WindowManager" once the UI root exists.
    static void Load();

    // ---- release ----
    void UnloadWindow(CWindow* window);
    void UnloadWindow(std::string_view windowName);
    void DelayUnloadWindow(std::string_view windowName);
    void Unload();

    // The current set, bottom first; empty without a set.
    const WindowSet& CurrentSet() const;
    size_t WindowSetCount() const { return m_windowStack.size(); }

    // ---- template fields ----
    float m_baseZDepth = 0.0f;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_darkenedBackground;
    QuorvEngine::Ref<QuorvEngine::BoxCollider> m_fallthroughCollider;
    QuorvEngine::Ref<CButtonSound> m_buttonSound;
    QuorvEngine::Ref<ButtonMessagePassthru> m_passThru;
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_screenwideDragPanel;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_loading;
    QuorvEngine::Ref<CFollowMouse> m_mouseCursor;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_mouseSprite;

    // The soft cursor is wanted.
    bool m_usingCursor = false;
    // The back-key guard: the key acts only at 0 or less.
    int32_t backTimer = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A set of the stack with the number it was pushed under. Closing a window runs its hooks, and a
    // hook may clear the stack and open windows of its own (the loading window's close re-enters the
    // menu mode, which puts up the main menu and the servers notice): a walk that closes windows finds
    // its own set again by this number afterwards, and leaves alone the sets and windows that came
    // meanwhile.
    struct StackedSet
    {
        WindowSet windows;
        uint64_t serial = 0;
    };

    WindowSet* CurrentSetPtr() { return m_windowStack.empty() ? nullptr : &m_windowStack.back().windows; }
    const WindowSet* CurrentSetPtr() const { return m_windowStack.empty() ? nullptr : &m_windowStack.back().windows; }
    // The current set's number; 0 without a set.
    uint64_t CurrentSerial() const { return m_windowStack.empty() ? 0 : m_windowStack.back().serial; }
    // The set pushed under that number, wherever it now stands in the stack, or none once it went.
    StackedSet* FindSet(uint64_t serial);
    void PushSet();
    static bool Contains(const WindowSet& set, const CWindow* window);
    // Where a window joins the set: on top, or under the open windows at the top that keep it.
    static size_t PlaceFor(const WindowSet& set, const CWindow* window);
    // CloseAllWindows and ClearWindowSet as the manager runs them itself (the public forms also
    // note the call for the game master's call log).
    void CloseSetWindows();
    void DropWindowSet();
    // Closes, top first, the open windows of the set of that number and takes out of it every window
    // it held then, but for one a hook opened again; the windows that hooks added to it stay.
    void ClearSet(uint64_t serial);
    // ClearSet, then the set leaves the stack once nothing is left in it; answers whether it went.
    bool DropSet(uint64_t serial);
    // The panel that draws the darkened background: the sprite's own, else the first panel under the
    // manager, which the sprite is then given.
    QuorvEngine::UIPanel* BackgroundPanel();
    QuorvEngine::Routine CR_BlockInput(float timeInSeconds);
    QuorvEngine::Routine CR_DelayUnloadWindow(std::string windowName);
    static QuorvEngine::Routine CR_LoadScene(std::string sceneName, bool additive);

    static inline CWindowManager* s_windowManager = nullptr;

    std::map<std::string, QuorvEngine::Ref<CWindow>, std::less<>> m_allWindows;
    std::vector<StackedSet> m_windowStack;
    // The number of the last set pushed.
    uint64_t m_lastSetSerial = 0;
    std::vector<CLoadedAsset*> m_loadedAssets;
    bool m_loadedAssetsExist = true;
    QuorvEngine::Ref<CWindow> m_mainWindow;
    bool m_pauseBlocked = false;
    QuorvEngine::Coroutine m_inputBlocker;
};
