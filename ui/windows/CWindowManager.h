#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

// The window manager of the UI scene: which windows exist and which are open. The UI scene carries
// one; it announces once that the UI scene has loaded. The windows themselves come with the UI
// framework; until then the manager keeps the names of the open ones, and the window components
// that registered under their name, with what each does when it opens and closes.
class CWindowManager : public QuorvEngine::Component
{
    QUORV_TYPE(CWindowManager, QuorvEngine::Component)

public:
    static CWindowManager* WindowManager() { return s_windowManager; }

    // Raised once the UI scene has loaded.
    static inline QuorvEngine::Event<> s_uiSceneLoaded;

    // True when the window is in the top window set.
    bool IsWindowOpen(std::string_view windowName) const;
    // Opens the window (again, when reopen is asked and it is open already).
    void OpenWindow(std::string_view windowName, bool reopen);
    // Closes the window; a window that is not open is left alone.
    void CloseWindow(std::string_view windowName);
    // Clears the active windows and drops the top window set. The window sets come with the UI
    // framework; with one set only, the windows stay for CloseAllWindows to close.
    void ClearWindowSet();
    // Closes every window of the top window set.
    void CloseAllWindows();

    // A window component registers under its window name, with what it does when it opens and closes
    // (either may be empty); a later registration under the same name replaces it. Without a window
    // manager nothing is registered.
    static void RegisterWindow(std::string_view windowName, QuorvEngine::Component* window, std::function<void()> onOpen = {},
                               std::function<void()> onClose = {});
    // The window registered under that name as that window class, or none.
    template <class T>
    T* GetWindow(std::string_view windowName) const
    {
        return dynamic_cast<T*>(FindWindow(windowName));
    }

    // The window of class T, registered under T::c_windowName, or none; with openOnly, only while it
    // is open.
    template <class T>
    static T* Find(bool openOnly = false)
    {
        const CWindowManager* manager = s_windowManager;
        if (manager == nullptr || (openOnly && !manager->IsWindowOpen(T::c_windowName)))
            return nullptr;
        return manager->GetWindow<T>(T::c_windowName);
    }

    // The UI wants a visible cursor.
    bool m_usingCursor = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct RegisteredWindow
    {
        std::string name;
        QuorvEngine::Ref<QuorvEngine::Component> window;
        std::function<void()> onOpen;
        std::function<void()> onClose;
    };

    QuorvEngine::Component* FindWindow(std::string_view windowName) const;
    const RegisteredWindow* FindRegistration(std::string_view windowName) const;

    static inline CWindowManager* s_windowManager = nullptr;

    std::vector<std::string> m_openWindows;
    std::vector<RegisteredWindow> m_windows;
};
