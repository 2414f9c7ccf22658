#include "ui/windows/CWindowManager.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CWindowManager, "CWindowManager", QuorvEngine::Component) {}

void CWindowManager::Awake() { s_windowManager = this; }

void CWindowManager::OnDestroy()
{
    if (s_windowManager == this)
        s_windowManager = nullptr;
}
