#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

// The window manager of the UI scene: which windows exist and which are open. The UI scene carries
// one; it announces once that the UI scene has loaded. The windows themselves come with the UI
// framework; until then the manager keeps the names of the open ones.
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

    // The UI wants a visible cursor.
    bool m_usingCursor = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CWindowManager* s_windowManager = nullptr;

    std::vector<std::string> m_openWindows;
};
