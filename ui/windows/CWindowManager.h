#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

// The window manager of the UI scene: which windows exist and which are open. The UI scene carries
// one; it announces once that the UI scene has loaded.
class CWindowManager : public QuorvEngine::Component
{
    QUORV_TYPE(CWindowManager, QuorvEngine::Component)

public:
    static CWindowManager* WindowManager() { return s_windowManager; }

    // Raised once the UI scene has loaded.
    static inline QuorvEngine::Event<> s_uiSceneLoaded;

    // Closes the named window when it is open; a name the manager does not know does nothing.
    // Windows come with the UI framework, so for now no name is known and the call is only noted.
    void CloseWindow(std::string_view windowName);

    // The UI wants a visible cursor.
    bool m_usingCursor = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CWindowManager* s_windowManager = nullptr;
};
