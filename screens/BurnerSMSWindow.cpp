#include "screens/BurnerSMSWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BurnerSMSWindow, "BurnerSMSWindow", QuorvEngine::Component) {}

void BurnerSMSWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this); }
