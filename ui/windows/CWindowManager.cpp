#include "ui/windows/CWindowManager.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(CWindowManager, "CWindowManager", QuorvEngine::Component) {}

void CWindowManager::Awake() { s_windowManager = this; }

void CWindowManager::OnDestroy()
{
    if (s_windowManager == this)
        s_windowManager = nullptr;
}

void CWindowManager::CloseWindow(std::string_view windowName)
{
    CallRecorder::Record("CWindowManager.CloseWindow " + std::string(windowName));
}
