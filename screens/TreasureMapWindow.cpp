#include "screens/TreasureMapWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(TreasureMapWindow, "TreasureMapWindow", QuorvEngine::Component) {}

void TreasureMapWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this); }
