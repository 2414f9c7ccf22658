#pragma once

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

    // The UI wants a visible cursor.
    bool m_usingCursor = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CWindowManager* s_windowManager = nullptr;
};
